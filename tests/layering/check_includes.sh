#!/usr/bin/env bash
# House rules that a compiler cannot check, run as a test:
#  1. only platform/ (and its tests) includes Qt headers, or the Qt bridge of platform/; only
#     platform/ includes the sound player's (libcanberra);
#  2. the libraries use no locale-dependent number conversion: numbers become text and text
#     becomes numbers only through the conversion routines of toolkit/services.
set -u
root=${1:?usage: check_includes.sh SOURCE_ROOT}
cd "$root" || exit 2
status=0

libs=(toolkit model capacity settlement app profile input cpt results reports tools)
existing=()
for d in "${libs[@]}"; do [[ -d $d ]] && existing+=("$d"); done

qt=$(grep -rnE '^\s*#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/)' "${existing[@]}" tests bench fuzz \
       --include='*.h' --include='*.hpp' --include='*.cpp' 2>/dev/null | grep -v '^tests/platform/')
if [[ -n $qt ]]; then
  echo "Qt headers included outside platform/:"; echo "$qt"; status=1
fi

# The Qt bridge hands out Qt widgets; it is for the platform's own tests.
bridge=$(grep -rnE '^\s*#\s*include\s*[<"]platform/qt_bridge\.h' "${existing[@]}" tests bench fuzz \
           --include='*.h' --include='*.hpp' --include='*.cpp' 2>/dev/null | grep -v '^tests/platform/')
if [[ -n $bridge ]]; then
  echo "platform/qt_bridge.h included outside platform/ and tests/platform/:"; echo "$bridge"; status=1
fi

# The desktop's sound player is an outside service like Qt: platform/ alone talks to it.
sound=$(grep -rnE '^\s*#\s*include\s*[<"]canberra' "${existing[@]}" tests bench fuzz \
          --include='*.h' --include='*.hpp' --include='*.cpp' 2>/dev/null)
if [[ -n $sound ]]; then
  echo "The sound player's header included outside platform/:"; echo "$sound"; status=1
fi

calls='\b(strto(d|f|ld|l|ll|ul|ull)|ato[fil]|s?n?printf|v?s?n?printf|fprintf|sscanf|scanf|fscanf|std::sto(d|f|i|l|ll|ul|ull)|std::to_string)\s*\('
streams='^\s*#\s*include\s*<(iostream|sstream|iomanip|fstream|locale)>'
num=$(grep -rnE "$calls|$streams" "${existing[@]}" platform --include='*.h' --include='*.cpp' 2>/dev/null)
if [[ -n $num ]]; then
  echo "Locale-dependent number conversion in library code (use the services conversion routines):"
  echo "$num"; status=1
fi

[[ $status -eq 0 ]] && echo "layering rules hold"
exit $status
