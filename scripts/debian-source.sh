# Debian's own source packages, fetched with apt-get source through a private apt
# configuration, so nothing under /etc changes and no root is needed. Sourced by the scripts
# that build libraries from those sources:
#
#   . scripts/debian-source.sh
#   debian_source_setup OUTDIR NAME    # NAME prefixes the messages
#   tree=$(debian_source SOURCE_PACKAGE)
#
# OUTDIR/apt holds the configuration (deb-src lines for this machine's Debian release, its own
# lists and cache), OUTDIR/src the unpacked sources, OUTDIR/stamps what was fetched already.

# deb-src twins of this machine's own Debian entries (the release's suites only: other vendors'
# repositories are left out), read from /etc/apt but written under OUTDIR.
debian_source_setup() {
  ds_out=$1
  ds_name=$2
  apt_dir="$ds_out/apt"
  # shellcheck disable=SC1091
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  if [ -z "$codename" ]; then
    echo "$ds_name: cannot tell the Debian release from /etc/os-release" >&2
    exit 1
  fi
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/preferences.d" "$apt_dir/state/lists/partial" \
    "$apt_dir/cache/archives/partial"
  suite_re="^${codename}(-[a-z]+)?$"
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      # deb822 stanzas: keep the enabled ones that list a suite of this release, as deb-src.
      awk -v re="$suite_re" 'BEGIN { RS = ""; ORS = "\n\n" }
        {
          keep = 0; off = 0; n = split($0, lines, "\n"); body = ""
          for (i = 1; i <= n; i++) {
            line = lines[i]
            if (line ~ /^[ \t]*#/) continue
            if (line ~ /^Enabled:[ \t]*no/) off = 1
            if (line ~ /^Suites:/) {
              m = split(substr(line, 8), s, /[ \t]+/)
              for (j = 1; j <= m; j++) if (s[j] ~ re) keep = 1
            }
            if (line ~ /^Types:/) line = "Types: deb-src"
            body = body line "\n"
          }
          if (keep && !off) print body
        }' "$f"
    done
  } >"$apt_dir/sources.list.d/release.sources"
  {
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      # one-line entries: "deb [options] uri suite components..."
      awk -v re="$suite_re" '$1 == "deb" {
          i = 2
          if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
          if ($(i + 1) ~ re) { $1 = "deb-src"; print }
        }' "$f"
    done
  } >"$apt_dir/sources.list"
  if ! grep -q . "$apt_dir/sources.list" "$apt_dir/sources.list.d/release.sources"; then
    echo "$ds_name: found no Debian $codename entries in /etc/apt to take deb-src lines from" >&2
    exit 1
  fi
  cat >"$apt_dir/apt.conf" <<EOF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.list.d";
Dir::Etc::Preferences "$apt_dir/preferences";
Dir::Etc::PreferencesParts "$apt_dir/preferences.d";
Dir::State "$apt_dir/state";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$apt_dir/cache";
APT::Get::Only-Source "true";
EOF
  # As root, apt hands downloads to its sandbox user, who cannot write into our folders.
  if [ "$(id -u)" -eq 0 ]; then
    echo 'APT::Sandbox::User "root";' >>"$apt_dir/apt.conf"
  fi
  export APT_CONFIG="$apt_dir/apt.conf"
}

# Once a run (debian_source runs in a subshell, so the run's process id marks it, not a variable).
apt_update() {
  [ "$(cat "$apt_dir/updated" 2>/dev/null)" = "$$" ] && return
  echo "$ds_name: apt-get update (private lists in $apt_dir/state)"
  apt-get -q -q update
  echo "$$" >"$apt_dir/updated"
}

# debian_source SOURCE_PACKAGE: unpacks Debian's source (with Debian's patches) into OUTDIR/src/PKG
# once (a stamp in OUTDIR/stamps remembers it) and prints the unpacked tree's path.
debian_source() {
  local pkg=$1 dir="$ds_out/src/$1"
  mkdir -p "$ds_out/src" "$ds_out/stamps"
  if [ ! -f "$ds_out/stamps/$pkg.src" ]; then
    apt_update >&2
    rm -rf "$dir"
    mkdir -p "$dir"
    echo "$ds_name: apt-get source $pkg" >&2
    (cd "$dir" && apt-get -q -q source "$pkg" >"$ds_out/src/$pkg.log" 2>&1) ||
      { tail -n 20 "$ds_out/src/$pkg.log" >&2; exit 1; }
    touch "$ds_out/stamps/$pkg.src"
  fi
  local tree
  tree=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  if [ -z "$tree" ]; then
    echo "$ds_name: no unpacked source of $pkg in $dir" >&2
    exit 1
  fi
  echo "$tree"
}

