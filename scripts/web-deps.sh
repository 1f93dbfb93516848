# shellcheck shell=bash
# The browser build's toolchain and libraries: Debian's emscripten, chromium and fonttools, and
# SDL2, SDL2_ttf, SDL2_mixer, SDL2_image, freetype and HarfBuzz built for WebAssembly from Debian's
# own source packages, SDL2_ttf and freetype with HarfBuzz as Debian builds them, so the page
# shapes text as the desktop does. Sourced by scripts/web after lib.sh, never run on its own.
#
# The libraries take minutes to build (SDL's configure alone is most of it), so they go into a
# cache outside the clone, one folder per set of versions, built in a temporary folder and
# renamed into place: an interrupted build leaves no half cache behind.

WEB_PACKAGES=(emscripten chromium python3-fonttools dpkg-dev fonts-dejavu-core fonts-noto-core gettext)
WEB_SOURCES=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-mixer libsdl2-image)
WEB_CACHE_ROOT="${LUDO_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/ludo-web}"
# Where Debian keeps the node modules emcc's optimiser needs (acorn).
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs:/usr/lib/nodejs"

web_as_root() {
  if ((EUID == 0)); then
    env DEBIAN_FRONTEND=noninteractive "$@"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo -n env DEBIAN_FRONTEND=noninteractive "$@"
  else
    ludo_say "needs root for: $*"
    return 1
  fi
}

web_setup() {
  LUDO_PACKAGES=("${WEB_PACKAGES[@]}")
  ludo_setup
  web_add_sources
}

# apt-get source needs deb-src lines: mirror the machine's own Debian entries, so the sources
# are exactly the versions its binary packages come from.
web_add_sources() {
  local list=/etc/apt/sources.list.d/ludo-web-src.sources
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
    return 0
  fi
  local -a found=()
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f "$file" && "$file" != "$list" ]] && grep -qi 'debian' "$file" && found+=("$file")
  done
  local text=""
  if ((${#found[@]})); then
    # Only the stanzas with Types: deb, as deb-src.
    text="$(awk 'BEGIN{RS=""; ORS="\n\n"} /(^|\n)Types:[^\n]*deb([ \n]|$)/ {sub(/Types:[^\n]*/, "Types: deb-src"); print}' "${found[@]}")"
  fi
  if [[ -z "$text" && -f /etc/apt/sources.list ]]; then
    text="$(sed -n 's/^deb \(.*debian.*\)/deb-src \1/p' /etc/apt/sources.list)"
    list=/etc/apt/sources.list.d/ludo-web-src.list
  fi
  if [[ -z "$text" ]]; then
    ludo_say "no Debian package source found in /etc/apt: cannot fetch the library sources"
    return 1
  fi
  ludo_say "adding Debian source entries: $list"
  printf '%s\n' "$text" | web_as_root tee "$list" >/dev/null || return 1
  web_as_root apt-get -o DPkg::Lock::Timeout=300 update >/dev/null || return 1
}

web_source_version() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V | tail -1
}

# One line per input of the build: emcc's version, each source version and this recipe.
web_deps_key() {
  local pkg
  {
    emcc --version 2>/dev/null | head -1
    for pkg in "${WEB_SOURCES[@]}"; do
      printf '%s %s\n' "$pkg" "$(web_source_version "$pkg")"
    done
    declare -f web_build_library web_build_deps
  } | sha256sum | cut -c1-16
}

web_deps_prefix() {
  printf '%s/%s\n' "$WEB_CACHE_ROOT" "$(web_deps_key)"
}

# Configures, builds and installs one unpacked source tree into the prefix, in the tree's build
# folder of that name (a library built twice keeps its builds apart).
web_build_library() {
  local src="$1" name="$2" prefix="$3"
  shift 3
  local build="$src/$name" log="$src.$name"
  emcmake cmake -S "$src" -B "$build" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$log.configure.log" 2>&1 \
    || { ludo_say "configure failed: $src (see $log.configure.log)"; tail -20 "$log.configure.log" >&2; return 1; }
  cmake --build "$build" -j"$(ludo_jobs)" >"$log.build.log" 2>&1 \
    || { ludo_say "build failed: $src (see $log.build.log)"; tail -20 "$log.build.log" >&2; return 1; }
  cmake --install "$build" >>"$log.build.log" 2>&1 || { ludo_say "install failed: $src"; return 1; }
}

web_build_deps() {
  local final="$1"
  mkdir -p "$WEB_CACHE_ROOT" || return 1
  local work
  work="$(mktemp -d "$WEB_CACHE_ROOT/.building.XXXXXX")" || return 1
  local prefix="$work/prefix"
  (
    set -e
    cd "$work"
    for pkg in "${WEB_SOURCES[@]}"; do
      ludo_say "fetching the source of $pkg $(web_source_version "$pkg")"
      mkdir "src-$pkg"
      (cd "src-$pkg" && apt-get source -qq --only-source "$pkg=$(web_source_version "$pkg")" >../"$pkg.fetch.log" 2>&1) \
        || { ludo_say "apt-get source $pkg failed"; cat "$pkg.fetch.log" >&2; exit 1; }
    done
    tree() { find "$work/src-$1" -mindepth 1 -maxdepth 1 -type d | head -1; }
    # The satellites find their dependencies in the prefix only, never the host's headers.
    export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
    ludo_say "building SDL2 (a few minutes)"
    web_build_library "$(tree libsdl2)" wasm-build "$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
      -DSDL_TESTS=OFF
    # HarfBuzz's FreeType functions need FreeType, and FreeType's hinter uses HarfBuzz: FreeType
    # is built first without it, then again with it over the first. Both are built for size, the
    # largest part of the page's first download: FreeType with the modules the game's fonts use
    # alone (TrueType, the auto-hinter that hints them, the anti-aliasing rasteriser), HarfBuzz as
    # an OpenType shaper alone (its "tiny" set, which leaves out Apple's layout, legacy fonts and
    # the functions no shaping calls), but for the glyph collection FreeType's hinter asks of it.
    printf '%s\n' "FT_USE_MODULE( FT_Module_Class, autofit_module_class )" \
      "FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )" "FT_USE_MODULE( FT_Module_Class, sfnt_module_class )" \
      "FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )" \
      >"$(tree freetype)/include/freetype/config/ftmodule.h"
    printf '#undef HB_NO_LAYOUT_COLLECT_GLYPHS\n' >"$(tree harfbuzz)/src/config-override.h"
    local -a small=(-DCMAKE_C_FLAGS=-Oz -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG)
    local -a freetype=("${small[@]}" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
      -DFT_DISABLE_BROTLI=ON)
    ludo_say "building freetype, for HarfBuzz"
    web_build_library "$(tree freetype)" wasm-plain "$prefix" "${freetype[@]}" -DFT_DISABLE_HARFBUZZ=ON
    ludo_say "building HarfBuzz"
    web_build_library "$(tree harfbuzz)" wasm-build "$prefix" "${small[@]}" \
      "-DCMAKE_CXX_FLAGS=-Oz -DHB_TINY -DHAVE_CONFIG_OVERRIDE_H" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
      -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
      -DHB_HAVE_INTROSPECTION=OFF -DHB_HAVE_GRAPHITE2=OFF
    ludo_say "building freetype with HarfBuzz"
    web_build_library "$(tree freetype)" wasm-build "$prefix" "${freetype[@]}" -DFT_REQUIRE_HARFBUZZ=ON
    ludo_say "building SDL2_ttf with HarfBuzz"
    web_build_library "$(tree libsdl2-ttf)" wasm-build "$prefix" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
      -DSDL2TTF_HARFBUZZ=ON
    ludo_say "building SDL2_mixer (WAV only: the game makes its own clips)"
    web_build_library "$(tree libsdl2-mixer)" wasm-build "$prefix" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
      -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
      -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
    ludo_say "building SDL2_image (PNG only)"
    web_build_library "$(tree libsdl2-image)" wasm-build "$prefix" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
      -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
      -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNG=ON \
      -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF \
      -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  ) || { ludo_say "the browser libraries did not build; the logs are in $work"; return 1; }
  # Another checkout may have finished the same key meanwhile: then keep its copy.
  if mv -T "$prefix" "$final" 2>/dev/null; then
    rm -rf "$work"
  else
    rm -rf "$work"
    [[ -d "$final" ]] || return 1
  fi
  ludo_say "browser libraries ready in $final"
}

# Prints the prefix of the built libraries, building them first when they are missing.
web_deps() {
  local final
  final="$(web_deps_prefix)"
  if [[ ! -d "$final" ]]; then
    ludo_say "building the browser libraries into $final"
    web_build_deps "$final" || return 1
  fi
  printf '%s\n' "$final"
}

WEB_BUILD="$LUDO_ROOT/build/web"
WEB_SITE="$WEB_BUILD/site"

# The page's translations and fonts, into OUT: lang/<code>.mo, each po/<language>.po compiled by
# msgfmt (pt_BR.po is pt-BR.mo), and the fonts cut down to what the game's texts and those
# catalogues draw (scripts/web-fonts.py): OUT/fonts/carried, which the program carries, and each
# script's face for its languages beside the catalogues in OUT/lang. (Debian's python3 has
# fonttools, whichever python3 comes first on PATH.)
web_fonts() {
  local out="$1" po code
  rm -rf "$out/lang" "$out/fonts"
  mkdir -p "$out/lang" "$out/fonts"
  for po in "$LUDO_ROOT"/po/*.po; do
    code="$(basename "$po" .po)"
    msgfmt --check -o "$out/lang/${code//_/-}.mo" "$po" || return 1
  done
  /usr/bin/python3 "$LUDO_ROOT/scripts/web-fonts.py" "$LUDO_ROOT/src" "$out/lang" "$out/fonts" || return 1
  mv "$out/fonts/lang"/* "$out/lang/" && rmdir "$out/fonts/lang"
}

# The game's icon at a size, drawn by the game's own pictures through the desktop build.
web_icon() {
  local ludo="$1" size="$2" file="$3"
  "$ludo" icon "$size" "$file" >/dev/null
}

# Renames each file of the site folder but index.html (and sw.js, written after) to
# NAME.<hash>.EXT, the first 12 hex digits of its SHA-256, rewrites the names where the page and
# the manifest give them (emscripten's ludo.wasm and ludo.data, and the languages' files under
# lang/, in the page's Module.ludoFiles), and prints every file's SHA-256 as JSON ("./" for the
# page), for the worker.
web_version_files() {
  python3 - "$1" <<'PY'
import hashlib, json, pathlib, sys
site = pathlib.Path(sys.argv[1])
sha = lambda data: hashlib.sha256(data).hexdigest()
names = {}
def version(name, data=None):
    data = (site / name).read_bytes() if data is None else data
    stem, ext = name.split(".", 1)
    names[name] = f"{stem}.{sha(data)[:12]}.{ext}"
    (site / name).unlink()
    (site / names[name]).write_bytes(data)
def rename(text, where, *given):
    for name in given:
        if f'"{name}"' not in text:
            sys.exit(f"{where} does not name {name}")
        text = text.replace(f'"{name}"', f'"{names[name]}"')
    return text
languages = sorted(p.relative_to(site).as_posix() for p in (site / "lang").iterdir())
for name in ("ludo.js", "ludo.wasm", "ludo.data", "icon-192.png", "icon-512.png", *languages):
    version(name)
manifest = (site / "manifest.webmanifest").read_text(encoding="utf-8")
version("manifest.webmanifest", rename(manifest, "the manifest", "icon-192.png", "icon-512.png").encode())
page = (site / "index.html").read_text(encoding="utf-8")
page = rename(page, "index.html", "ludo.js", "manifest.webmanifest", "icon-192.png")
if page.count("ludoFiles: {}") != 1:
    sys.exit("index.html has no ludoFiles: {} to fill")
located = {name: names[name] for name in ("ludo.wasm", "ludo.data", *languages)}
page = page.replace("ludoFiles: {}", "ludoFiles: " + json.dumps(located, separators=(", ", ": ")))
(site / "index.html").write_text(page, encoding="utf-8")
files = {"./": sha((site / "index.html").read_bytes())}
files.update({name: sha((site / name).read_bytes()) for name in sorted(names.values())})
print(json.dumps(files, indent=0))
PY
}

web_build_site() {
  local prefix="$1"
  local cmake_dir="$WEB_BUILD/cmake" languages="$WEB_BUILD/languages"
  mkdir -p "$WEB_SITE"
  web_fonts "$languages" || { ludo_say "the catalogues or the font subsets failed"; return 1; }

  # The root project with emscripten's toolchain: the preset "web", whose build folder is cmake_dir.
  ludo_say "== web: configure"
  ludo_configure web -DLUDO_WEB_DEPS="$prefix" -DLUDO_WEB_FONTS="$languages/fonts/carried" >/dev/null \
    || { ludo_say "web: configure failed"; return 1; }
  ludo_say "== web: build"
  cmake --build --preset web -j"$(ludo_jobs)" || { ludo_say "web: build failed"; return 1; }

  # The icons come from the desktop program, which draws them with the same picture code.
  local host="$LUDO_ROOT/build/release/ludo"
  if [[ ! -x "$host" ]]; then
    ludo_say "== web: the desktop build, for the icons"
    ludo_configure release >/dev/null && cmake --build --preset release -j"$(ludo_jobs)" --target ludo >/dev/null \
      || { ludo_say "web: the desktop build failed"; return 1; }
  fi

  local staging="$WEB_BUILD/site.new"
  rm -rf "$staging"
  mkdir -p "$staging"
  cp "$cmake_dir/ludo.js" "$cmake_dir/ludo.wasm" "$cmake_dir/ludo.data" "$LUDO_ROOT/web/index.html" \
    "$LUDO_ROOT/web/manifest.webmanifest" "$staging/"
  # Each language's catalogue and its script's face, fetched only by a page that speaks it.
  cp -r "$languages/lang" "$staging/lang"
  local size
  for size in 192 512; do
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy web_icon "$host" "$size" "$staging/icon-$size.png" \
      || { ludo_say "web: the $size px icon could not be drawn"; return 1; }
  done
  # Each file but the page and its worker takes its content's hash into its name
  # (ludo.js: ludo.<hash>.js), so a host may let browsers keep it for ever and no build meets
  # another's file under its name; the page and the manifest name them. The worker carries every
  # file's SHA-256, and the offline copy is named after them and the worker: a new build replaces
  # it whole.
  local files version
  files="$(web_version_files "$staging")" || { ludo_say "web: the files could not be versioned"; return 1; }
  version="$({ printf '%s\n' "$files"; cat "$LUDO_ROOT/web/sw.js"; } | sha256sum | cut -c1-12)"
  {
    printf 'const BUILD = "%s";\n' "$version"
    printf 'const FILES = %s;\n' "$files"
    cat "$LUDO_ROOT/web/sw.js"
  } >"$staging/sw.js"
  rm -rf "$WEB_SITE.old"
  [[ -d "$WEB_SITE" ]] && mv "$WEB_SITE" "$WEB_SITE.old"
  mv "$staging" "$WEB_SITE" && rm -rf "$WEB_SITE.old"
  ludo_say "web: built $(du -sh "$WEB_SITE" | cut -f1) in $WEB_SITE (build ludo-$version)"
}

web_serve() {
  local host="$1" port="$2"
  ludo_say "serving the game at http://$host:$port/ (Ctrl+C stops)"
  [[ "$host" != 127.* && "$host" != localhost ]] \
    && ludo_say "a phone on the same network opens that address; see README.md for the home screen"
  exec python3 -m http.server --bind "$host" --directory "$WEB_SITE" "$port"
}

# npm comes with nodejs on some machines and as Debian's own package on others.
web_npm() {
  if command -v npm >/dev/null 2>&1; then
    npm "$@"
  elif [[ -f /usr/lib/node_modules/npm/bin/npm-cli.js ]]; then
    node /usr/lib/node_modules/npm/bin/npm-cli.js "$@"
  else
    LUDO_PACKAGES=(npm)
    ludo_setup >/dev/null && npm "$@"
  fi
}

# puppeteer-core from the lock file, without the browser it would download: it drives Debian's.
web_node_modules() {
  local dir="$LUDO_ROOT/tests/web"
  if [[ -d "$dir/node_modules/puppeteer-core" && "$dir/node_modules/.package-lock.json" -nt "$dir/package-lock.json" ]]; then
    return 0
  fi
  (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 web_npm ci --no-audit --no-fund >/dev/null) \
    || { ludo_say "npm ci in tests/web failed"; return 1; }
}

web_test() {
  ludo_say "== web: the layer checks"
  ctest --preset web -j"$(ludo_jobs)" || { ludo_say "web: the layer checks failed"; return 1; }
  web_node_modules || return 1
  ludo_say "== web: browser tests"
  (cd "$LUDO_ROOT/tests/web" && LUDO_WEB_SITE="$WEB_SITE" node --test) \
    || { ludo_say "web: browser tests failed"; return 1; }
}

# Lighthouse 12 from bench/web's lock file (12.2.3: later ones want a newer Node.js); it drives
# the chromium CHROME_PATH names, Debian's by default, and downloads none.
web_bench_modules() {
  local dir="$LUDO_ROOT/bench/web"
  if [[ -d "$dir/node_modules/lighthouse" && "$dir/node_modules/.package-lock.json" -nt "$dir/package-lock.json" ]]; then
    return 0
  fi
  (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 web_npm ci --no-audit --no-fund >/dev/null)
}

web_bench() {
  web_node_modules || return 1
  web_bench_modules || ludo_say "npm ci in bench/web failed: the benchmark runs without Lighthouse"
  LUDO_WEB_SITE="$WEB_SITE" node "$LUDO_ROOT/bench/web/languages.mjs" || return 1
  ludo_say "== web: benchmark (about $((${LUDO_WEB_BENCH_SOAK:-300} / 60 + 2)) minutes)"
  CHROME_PATH="${CHROME_PATH:-${LUDO_CHROMIUM:-/usr/bin/chromium}}" LUDO_WEB_SITE="$WEB_SITE" \
    node "$LUDO_ROOT/bench/web/page.mjs"
}
