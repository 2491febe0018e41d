#!/usr/bin/env bash
# Renders the hicolor PNG sizes from our SVG. Run after editing the SVG; the
# PNGs are committed so a build needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")"
for s in 16 24 32 48 64 128 256 512; do
  mkdir -p "${s}x${s}"
  rsvg-convert -w "$s" -h "$s" org.quorvel.game.svg -o "${s}x${s}/org.quorvel.game.png"
done
