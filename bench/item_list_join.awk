# What the item-list command does, in awk: the first file is the item
# dictionary, the second the list; field 2 becomes the item's name (the ID from
# field 1, or field 3 when field 1 reads as 0), or "Unknown Item". Writes LF
# line ends, as the tool does for the generated files, whose lines end in LF.
BEGIN { FS = "," }
NR == FNR { if ($1 != "") name[$1 + 0] = $3; next }
{
  line = $0
  if ($1 == "" || substr(line, 1, 2) == "//" || NF < 2) { printf "%s\n", line; next }
  id = $1 + 0
  if (id == 0) id = $3 + 0
  n = name[id]
  if (n == "") n = "Unknown Item"
  c1 = index(line, ","); rest = substr(line, c1 + 1); c2 = index(rest, ",")
  printf "%s%s%s\n", substr(line, 1, c1), n, (c2 ? substr(rest, c2) : "")
}
