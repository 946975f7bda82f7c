#!/usr/bin/env bash
# Packs the app with android/pack-apk.sh (aapt, zipalign, apksigner v1 to v3) and checks what
# the APK declares: package, SDK levels, portrait, the launchable activity, the full-screen
# theme, the icon, backup of the preference store only, the package queries and the assets.
#   tests/android/apk-check.sh REPO OUTDIR
set -euo pipefail
repo=$1
out=$2
"$repo/android/pack-apk.sh" "$out" >/dev/null
apk="$out/vesmora.apk"
badging=$(aapt dump badging "$apk")
manifest=$(aapt dump xmltree "$apk" AndroidManifest.xml)
resources=$(aapt dump --values resources "$apk")
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
has() {  # has TEXT PATTERN WHAT
  grep -Eq -- "$2" <<<"$1" || fail "$3"
}

has "$badging" "^package: name='com.vesmora.puzzle' versionCode='[0-9]+'" "package com.vesmora.puzzle"
has "$badging" "^sdkVersion:'23'$" "minimum SDK 23"
has "$badging" "^targetSdkVersion:'34'$" "target SDK 34"
has "$badging" "^launchable-activity: name='com.vesmora.puzzle.VesmoraActivity'" "VesmoraActivity is the launcher's"
has "$badging" "uses-feature: name='android.hardware.screen.portrait'" "portrait-only"
has "$manifest" "android:screenOrientation\(0x0101001e\)=\(type 0x10\)0x1$" "screenOrientation portrait"
# configChanges as SDL's template: SDL handles rotation, size and keyboard changes itself.
has "$manifest" "android:configChanges\(0x0101001f\)=\(type 0x11\)0x2ff4$" \
  "configChanges layoutDirection|locale|orientation|uiMode|screenLayout|screenSize|smallestScreenSize|keyboard|keyboardHidden|navigation"
for density in mdpi hdpi xhdpi xxhdpi xxxhdpi; do
  has "$badging" "application-icon-[0-9]+:'res/mipmap-$density-v4/ic_launcher.png'" "launcher icon for $density"
done

# The theme: the app's own, on Android's full-screen theme without a title bar.
theme_id=$(sed -n 's/.*android:theme(0x01010000)=@\(0x[0-9a-f]*\)$/\1/p' <<<"$manifest" | head -n 1)
fullscreen=$(aapt dump resources /usr/share/android-framework-res/framework-res.apk |
  sed -n 's/.*spec resource \(0x[0-9a-f]*\) android:style\/Theme.NoTitleBar.Fullscreen:.*/\1/p')
if [ -z "$theme_id" ]; then
  fail "the application names no theme"
else
  has "$resources" "resource $theme_id com.vesmora.puzzle:style/VesmoraTheme: <bag>" "the theme is style/VesmoraTheme"
  parent=$(grep -A1 "resource $theme_id com.vesmora.puzzle:style/VesmoraTheme: <bag>" <<<"$resources" |
    sed -n 's/.*Parent=\(0x[0-9a-f]*\).*/\1/p')
  [ -n "$fullscreen" ] && [ "$parent" = "$fullscreen" ] || fail "VesmoraTheme's parent is Theme.NoTitleBar.Fullscreen ($fullscreen), not $parent"
fi

# Backup: on, and the rules keep the preference store (with its WAL) and nothing else.
has "$manifest" "android:allowBackup\(0x01010280\)=\(type 0x12\)0xffffffff$" "allowBackup is true"
backup_id=$(sed -n 's/.*android:fullBackupContent(0x010104eb)=@\(0x[0-9a-f]*\)$/\1/p' <<<"$manifest")
has "$resources" "resource ${backup_id:-none} com.vesmora.puzzle:xml/backup_rules:" "fullBackupContent is @xml/backup_rules"
grep -q 'android:dataExtractionRules="@xml/data_extraction_rules"' "$repo/android/app/src/main/AndroidManifest.xml" ||
  fail "the manifest's dataExtractionRules is @xml/data_extraction_rules"
want=$'file prefs.sqlite3\nfile prefs.sqlite3-wal'
rules() {  # the domain and path of every rule in one section of a rules file, in order
  aapt dump xmltree "$apk" "res/xml/$1.xml" | awk -v section="$2" '
    /E: / { element = $2; if (element == section) inside = 1; else if (element != "include" && element != "exclude") inside = (section == "") }
    inside && /A: domain=/ { split($0, d, "\""); domain = d[2] }
    inside && /A: path=/ { split($0, p, "\""); print (element == "exclude" ? "exclude " : "") domain " " p[2] }'
}
[ "$(rules backup_rules "")" = "$want" ] || fail "backup_rules.xml keeps only prefs.sqlite3(-wal): $(rules backup_rules "")"
for section in cloud-backup device-transfer; do
  [ "$(rules data_extraction_rules "$section")" = "$want" ] ||
    fail "data_extraction_rules.xml $section keeps only prefs.sqlite3(-wal): $(rules data_extraction_rules "$section")"
done
# The file the rules name is the one the game's store writes.
grep -q '"/prefs.sqlite3"' "$repo/src/platform/DesktopBackends.cpp" || fail "the preference store is no longer prefs.sqlite3"

# Package queries: the debug marker app, the same name as the game's default setting.
marker=$(sed -n 's/.*markerPackage = "\([^"]*\)".*/\1/p' "$repo/src/state/GameSettings.h")
has "$manifest" "E: queries" "the manifest declares its package queries"
has "$manifest" "android:name\(0x01010003\)=\"$marker\"" "the marker package $marker is queried"
has "$manifest" "android:scheme\(0x01010027\)=\"market\"" "the store is queried for the review"

# The game's assets, under vesmora/.
listing=$(unzip -Z1 "$apk")
for f in tables/Level.json fonts/game.ttf sounds/button.ogg templates/GamePanel.json; do
  has "$listing" "^assets/vesmora/$f$" "asset $f is packed"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) of $apk failed" >&2
  exit 1
fi
echo "apk-check: $apk declares and ships what the app needs"
