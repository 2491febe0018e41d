#!/usr/bin/env bash
# Parallel but modest: leave a core free on small machines.
n=$(nproc 2>/dev/null || echo 2)
[ "$n" -gt 8 ] && n=8
echo "$n"
