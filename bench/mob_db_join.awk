# What the mob-db command does, in awk: the first file is the monster
# dictionary (ID,alias,name), the second the database; field 3 of each record
# becomes the dictionary's name, or the alias with its letters after the first
# lowered. Lines with fewer than two commas, comments and lines without an ID
# are left alone. Writes LF line ends, as the tool does for the generated
# files, whose lines end in LF.
BEGIN { FS = "," }
NR == FNR { if ($1 != "") name[$1 + 0] = $3; next }
{
  line = $0
  if ($1 == "" || substr(line, 1, 2) == "//" || NF < 3) { printf "%s\n", line; next }
  id = $1 + 0
  n = name[id]
  if (n == "") n = substr($2, 1, 1) tolower(substr($2, 2))
  c1 = index(line, ","); rest = substr(line, c1 + 1); c2 = index(rest, ",")
  tail = substr(rest, c2 + 1); c3 = index(tail, ",")
  printf "%s%s%s\n", substr(line, 1, c1 + c2), n, (c3 ? substr(tail, c3) : "")
}
