#!/usr/bin/env bash
# Each small tree breaks one layering rule; the checker must refuse every one and accept a
# tree that keeps them. Usage: checker-finds-faults.sh CHECKER
set -euo pipefail
checker=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# tree NAME FILE CONTENT: a tree holding one source file.
tree() {
  mkdir -p "$work/$1/$(dirname "$2")"
  printf '%s\n' "$3" >"$work/$1/$2"
}
tree kit-above kit/Thing.cpp '#include "screens/BottomPrompt.h"'
tree beside printer/Thing.cpp '#include "pictures/OpenPicture.h"'
tree backend screens/Thing.cpp '#include "platform/terminal/TerminalScreen.h"'
tree model records/Thing.h '#include "platform/model/VgaPlanes.h"'
tree os-header pictures/Thing.cpp '#include <unistd.h>'
tree c-header facts/Thing.cpp '#include <stdio.h>'
tree interface platform/Thing.h '#include "kit/ScreenKit.h"'
tree sound app/Thing.cpp '#include "kit/ScreenKit.h"
#include <string>
#include "platform/Platform.h"'

for broken in kit-above beside backend model os-header c-header interface; do
  if bash "$checker" "$work/$broken" >/dev/null; then
    echo "the checker accepted the tree '$broken'"
    exit 1
  fi
done
bash "$checker" "$work/sound" || { echo "the checker refused a sound tree"; exit 1; }
