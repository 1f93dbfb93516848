# shellcheck shell=bash
# Shared by the scripts in this folder: finds the source tree and installs the Debian packages
# the build needs. Sourced, never run on its own.

LUDO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

LUDO_PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
  fonts-dejavu-core fonts-noto-core gettext libharfbuzz-dev libharfbuzz-bin sox xvfb xauth time strace
  help2man dpkg-dev file desktop-file-utils appstream man-db lintian
)

ludo_say() {
  printf '%s: %s\n' "$(basename "$0")" "$*" >&2
}

# LUDO_JOBS caps the parallel jobs, for a machine that builds several things at once.
ludo_jobs() {
  if [[ -n "${LUDO_JOBS:-}" ]]; then
    printf '%s\n' "$LUDO_JOBS"
  else
    nproc 2>/dev/null || echo 2
  fi
}

# Prints the packages of LUDO_PACKAGES that dpkg does not list as installed.
ludo_missing_packages() {
  local pkg status
  for pkg in "${LUDO_PACKAGES[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Abbrev}' "$pkg" 2>/dev/null || true)"
    # "ii" is the only state in which the package's files are really there.
    if [[ "$status" != ii* ]]; then
      printf '%s\n' "$pkg"
    fi
  done
}

# Whether commands can run as root here: as root itself, or through sudo without a password.
ludo_can_be_root() {
  ((EUID == 0)) || { command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; }
}

# Runs a command as root, without questions from Debian's package tools.
ludo_as_root() {
  if ((EUID == 0)); then
    env DEBIAN_FRONTEND=noninteractive "$@"
  else
    sudo -n env DEBIAN_FRONTEND=noninteractive "$@"
  fi
}

ludo_setup() {
  cd "$LUDO_ROOT" || exit 1
  if ! command -v dpkg-query >/dev/null 2>&1; then
    ludo_say "dpkg-query not found: cannot check the build packages on this system, going on without."
    return 0
  fi

  local missing
  mapfile -t missing < <(ludo_missing_packages)
  if ((${#missing[@]} == 0)); then
    ludo_say "build packages: all present."
    return 0
  fi

  if ! ludo_can_be_root; then
    ludo_say "missing Debian packages: ${missing[*]}"
    ludo_say "install them as root, then run this again:"
    ludo_say "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
  fi

  ludo_say "installing missing Debian packages: ${missing[*]}"
  # Other checkouts on the same machine may run apt at the same moment: wait for its lock.
  if ! ludo_as_root apt-get -o DPkg::Lock::Timeout=300 update \
    || ! ludo_as_root apt-get -o DPkg::Lock::Timeout=300 install -y --no-install-recommends "${missing[@]}"; then
    ludo_say "could not install: ${missing[*]}"
    ludo_say "install them by hand, then run this again:"
    ludo_say "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
    exit 1
  fi

  mapfile -t missing < <(ludo_missing_packages)
  if ((${#missing[@]} != 0)); then
    ludo_say "still missing after apt-get install: ${missing[*]}"
    exit 1
  fi
}

# Configures a preset; extra arguments go to cmake. In CI warnings are errors; elsewhere the
# preset keeps them as warnings, so a local build never inherits CI's setting from the cache.
ludo_configure() {
  local preset="$1"
  shift
  local -a werror=()
  if [[ "${CI:-}" == "true" ]]; then
    werror=(-DLUDO_WERROR=ON)
  fi
  cmake --preset "$preset" "${werror[@]}" "$@"
}
