#!/usr/bin/env bash
# Configures and builds Dorvek into build/ (the program folder is build/Dorvek).
#   build.sh [--program] [CMAKE_OPTION...]
# --program builds only the program (its executables and the program folder), else everything
# with the tests. DORVEK_WERROR=ON turns compiler warnings in our code into errors.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
targets=()
if [ "${1:-}" = "--program" ]; then
    targets=(--target dorvek_program)
    shift
fi
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DDORVEK_WERROR="${DORVEK_WERROR:-OFF}" "$@" >/dev/null
cmake --build "$root/build" -j"$(nproc)" "${targets[@]}"
