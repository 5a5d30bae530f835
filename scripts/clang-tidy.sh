#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy on every source of src/, app/ and tools/ of a
# build folder's compile_commands.json (build/ unless another is given); fails on any finding.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
if [ ! -f "$build/compile_commands.json" ]; then
    echo "clang-tidy.sh: $build/compile_commands.json missing (build first)" >&2
    exit 2
fi
# clang (not GCC) warns of a lambda capture used only in one branch of an `if constexpr`.
run-clang-tidy -j "$(nproc)" -p "$build" -quiet -extra-arg=-Wno-unused-lambda-capture \
    "$root/(src|app|tools)/" >"$build/clang-tidy.log" 2>&1 || {
    grep -E "(warning|error): " "$build/clang-tidy.log" | sort -u
    echo "clang-tidy: findings above (whole output in $build/clang-tidy.log)" >&2
    exit 1
}
echo "clang-tidy: no findings"
