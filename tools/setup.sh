#!/usr/bin/env bash
# Installs what the build needs, builds, and then either starts the data mapper
# (`run`, the default) or runs every test in both editions (`test`).
set -euo pipefail

mode="${1:-run}"
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 4)"

packages=(build-essential cmake pkg-config qt6-base-dev libgl-dev libsqlite3-dev sqlite3
          libgtest-dev libgmock-dev libbenchmark-dev xdg-utils
          gnucobol3)  # the reference the copybook layout tests compare with

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  local dir="$1"; shift
  cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

install_missing
case "$mode" in
  run)
    build "$top/build"
    exec "$top/build/bin/QMRDM32"
    ;;
  test)
    export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
    build "$top/build-full" -DQMR_FULL_EDITION=ON -DQMR_BUILD_BENCHMARKS=OFF
    build "$top/build"
    # The full edition: only the tests whose outcome depends on the edition.
    ctest --test-dir "$top/build-full" -j "$jobs" --output-on-failure --timeout 300 -L edition
    ctest --test-dir "$top/build" -j "$jobs" --output-on-failure --timeout 300
    ;;
  *)
    echo "usage: $0 [run|test]" >&2
    exit 2
    ;;
esac
