#!/usr/bin/env bash
# Fails when the page's wasm links the standard library's streams or locales, about 80 KB the page
# has no use for: it writes and reads text with stdio, snprintf, strtod and platform/text_scan.h.
# The type names of linked classes stay in the wasm's data even when its function names are
# stripped, so the shipped wasm itself tells.
# Usage: no_streams_test.sh WASM
set -euo pipefail
wasm="$1"
# Without type names (a build without RTTI) this check would see nothing: say so.
if ! grep -aqF N2rr "$wasm"; then
    echo "no_streams_test: $wasm holds no type names of the game's classes, so it cannot be checked" >&2
    exit 1
fi
found=()
for name in 6locale5facetE 8ios_baseE 13basic_ostreamI 13basic_istreamI 15basic_streambufI 15basic_stringbufI; do
    if grep -aqF "$name" "$wasm"; then found+=("$name"); fi
done
if [ ${#found[@]} -gt 0 ]; then
    echo "no_streams_test: $wasm links stream or locale code (${found[*]});" \
        "linked with --profiling-funcs it names the functions that use it" >&2
    exit 1
fi
echo "no_streams_test: the page's wasm links no streams or locales"
