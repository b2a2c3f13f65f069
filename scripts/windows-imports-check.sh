#!/usr/bin/env bash
# Fails when a Windows program needs a DLL that is not part of Windows itself
# (a MinGW runtime DLL, a Qt DLL): such a program would not start on a machine
# with nothing else installed.
#   windows-imports-check.sh PROGRAM.exe...
set -euo pipefail
# Windows' own DLLs that MinGW's static runtime, Qt and our code call.
system='^(advapi32|api-ms-win-[a-z0-9-]+|authz|bcrypt|comctl32|comdlg32|d3d11|d3d9|dwmapi|dwrite|dxgi|gdi32|imm32|kernel32|msvcrt|netapi32|ntdll|ole32|oleaut32|setupapi|shell32|shlwapi|user32|userenv|uxtheme|version|winmm|ws2_32|wtsapi32|d2d1|mpr|crypt32|secur32|cfgmgr32|dnsapi|iphlpapi|usp10|shcore|combase|winspool\.drv)\.dll$'
status=0
for program in "$@"; do
  while read -r dll; do
    if ! grep -Eiq "$system" <<< "$dll"; then
      echo "$program needs $dll, which Windows does not have"
      status=1
    fi
  done < <(x86_64-w64-mingw32-objdump -p "$program" | sed -n 's/^\s*DLL Name: //p')
done
exit $status
