#!/usr/bin/env bash
# Packs the app's manifest, resources and the game's assets into a signed APK with the
# Android tools Debian has (aapt, zipalign, apksigner), as the Gradle build would lay them out,
# and verifies the signature. The APK carries no Java bytecode and no native code (Debian has
# no d8 and no NDK): it shows what the app declares and ships, not a runnable app.
#
#   android/pack-apk.sh OUTDIR        result: OUTDIR/vesmora.apk
#
# Signing: with VESMORA_KEYSTORE set, the release key from it (VESMORA_KEY_ALIAS, passwords in
# VESMORA_KEYSTORE_PASSWORD and VESMORA_KEY_PASSWORD, as the Gradle build reads them);
# otherwise a debug key made for this run alone, whose random password never leaves the
# environment of this script.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 OUTDIR" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
mkdir -p "$1"
out=$(cd "$1" && pwd)
framework=/usr/share/android-framework-res/framework-res.apk
for tool in aapt zipalign apksigner keytool; do
  command -v "$tool" >/dev/null || { echo "pack-apk: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done
[ -f "$framework" ] || { echo "pack-apk: $framework is missing; run scripts/setup.sh" >&2; exit 1; }

# What Gradle injects into the manifest, read from the app's build file.
gradle="$here/app/build.gradle"
setting() { sed -n "s/^[[:space:]]*$1[[:space:]]*['\"]\{0,1\}\([^'\"[:space:]]*\)['\"]\{0,1\}[[:space:]]*$/\1/p" "$gradle" | head -n 1; }
package=$(setting applicationId)
min_sdk=$(setting minSdk)
target_sdk=$(setting targetSdk)
version_code=$(setting versionCode)
version_name=$(setting versionName)
for v in package min_sdk target_sdk version_code version_name; do
  [ -n "${!v}" ] || { echo "pack-apk: no $v in $gradle" >&2; exit 1; }
done

work="$out/pack"
rm -rf "$work"
mkdir -p "$work/assets"
# The package attribute is what Gradle takes from `namespace`. The framework resources Debian
# has are Android 10's, which predate android:dataExtractionRules (Android 12): that one
# attribute is left out here; its rules file is packed and checked all the same.
sed -e "s|<manifest |<manifest package=\"$package\" |" \
    -e '/android:dataExtractionRules=/d' "$here/app/src/main/AndroidManifest.xml" >"$work/AndroidManifest.xml"
# The game's assets under "vesmora/", where the game looks for them (app/build.gradle).
ln -s "$repo/assets" "$work/assets/vesmora"

aapt package -f -M "$work/AndroidManifest.xml" -S "$here/app/src/main/res" -A "$work/assets" \
  -I "$framework" --min-sdk-version "$min_sdk" --target-sdk-version "$target_sdk" \
  --version-code "$version_code" --version-name "$version_name" -F "$work/unaligned.apk" >"$work/aapt.log" 2>&1 ||
  { cat "$work/aapt.log" >&2; exit 1; }
zipalign -f -p 4 "$work/unaligned.apk" "$work/aligned.apk"
zipalign -c -p 4 "$work/aligned.apk"

if [ -n "${VESMORA_KEYSTORE:-}" ]; then
  : "${VESMORA_KEY_ALIAS:?VESMORA_KEY_ALIAS names the key in VESMORA_KEYSTORE}"
  : "${VESMORA_KEYSTORE_PASSWORD:?VESMORA_KEYSTORE_PASSWORD is unset}"
  keystore=$VESMORA_KEYSTORE
  alias=$VESMORA_KEY_ALIAS
  export VESMORA_KEY_PASSWORD=${VESMORA_KEY_PASSWORD:-$VESMORA_KEYSTORE_PASSWORD}
else
  keystore="$work/debug.keystore"
  alias=debug
  VESMORA_KEYSTORE_PASSWORD=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  export VESMORA_KEYSTORE_PASSWORD VESMORA_KEY_PASSWORD=$VESMORA_KEYSTORE_PASSWORD
  keytool -genkeypair -keystore "$keystore" -storetype PKCS12 -alias "$alias" -keyalg RSA -keysize 2048 \
    -validity 10000 -dname "CN=Vesmora Puzzle debug" \
    -storepass:env VESMORA_KEYSTORE_PASSWORD -keypass:env VESMORA_KEY_PASSWORD >"$work/keytool.log" 2>&1 ||
    { cat "$work/keytool.log" >&2; exit 1; }
fi
apksigner sign --ks "$keystore" --ks-key-alias "$alias" --ks-pass env:VESMORA_KEYSTORE_PASSWORD \
  --key-pass env:VESMORA_KEY_PASSWORD --min-sdk-version "$min_sdk" \
  --v1-signing-enabled true --v2-signing-enabled true --v3-signing-enabled true \
  --out "$out/vesmora.apk" "$work/aligned.apk"
apksigner verify --verbose --min-sdk-version "$min_sdk" "$out/vesmora.apk" >"$work/verify.log"
for scheme in v1 v2 v3; do
  if ! grep -q "^Verified using $scheme scheme.*: true" "$work/verify.log"; then
    cat "$work/verify.log" >&2
    echo "pack-apk: the APK is not signed with the $scheme scheme" >&2
    exit 1
  fi
done
echo "pack-apk: $out/vesmora.apk ($(du -k "$out/vesmora.apk" | cut -f1) KB), signed v1 to v3"
