#!/usr/bin/env bash
# scripts/check-layers on a small tree: it names each include of a lower folder, also one reached
# through a public header, and nothing else.
set -euo pipefail
check=$(dirname "$(realpath "$0")")/../../../scripts/check-layers
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
put() { mkdir -p "$tree/$(dirname "$1")"; printf '%s\n' "${@:2}" >"$tree/$1"; }

put src/xbase/include/xbase/value.hpp '#include <string>'
put src/xbase/value.cpp '#include "xbase/value.hpp"' '#include <velmora/velmora.hpp>'
put src/velmora/core/registry.hpp '#include <xbase/value.hpp>' '#include "dialogs/alert.hpp"'
put src/velmora/core/registry.cpp '#include "registry.hpp"' '#include <windows.h>'
put src/velmora/dialogs/alert.hpp '#include "core/registry.hpp"' '#include "controls/button.hpp"'
put src/velmora/controls/button.hpp '#include "windows/form.hpp"'
put src/velmora/windows/form.hpp '#include "core/registry.hpp"'
put src/velmora/include/velmora/velmora.hpp '#include <velmora/forms.hpp>' '#include "dialogs/alert.hpp"'
put src/velmora/include/velmora/forms.hpp '#include "windows/form.hpp"'
put src/velmora/settings/ini.cpp '#include <velmora/forms.hpp>'

if output=$("$check" --root "$tree"); then
  echo "FAIL: the faults were not found"; exit 1
fi
echo "$output"
expected="src/velmora/core/registry.hpp:2: includes dialogs/alert.hpp, which is in or reaches dialogs/, below core/
src/velmora/settings/ini.cpp:1: includes velmora/forms.hpp, which is in or reaches windows/, below settings/
src/xbase/value.cpp:2: includes velmora/velmora.hpp, which is in or reaches dialogs/, below src/xbase/
folder order: 3 faults"
[[ $output == "$expected" ]] || { echo "FAIL: expected"; echo "$expected"; exit 1; }
echo "rig.check_layers passed"
