#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Mivosk developers
# Completes the folder of the Windows packages, which starts as what the
# Windows build installs (mivosk.exe, its console twin mivosk-cli.exe and
# the fonts folder at the top):
#   stage.sh STAGE_DIR QT_PREFIX VERSION LIBCSV_PREFIX
# the programs and the Qt plugins they load (platform and style) are the roots;
# every DLL they import, and so on, is found by reading the import tables
# with objdump and copied from Qt or the mingw-w64 runtime. A DLL found in
# neither must be one of Windows' own (Wine's list of them stands in for
# Windows) or an API set the loader maps, or staging fails. Then the
# licences and a note naming where Qt and the runtime DLLs come from, and
# STAGE_DIR.origins beside the folder: where each of its files comes from.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
out=$1
qt=$2
version=$3
csv=$4
for installed in mivosk.exe mivosk-cli.exe fonts/README.txt; do
    [ -f "$out/$installed" ] || { echo "stage: $out/$installed is not installed" >&2; exit 1; }
done

objdump=x86_64-w64-mingw32-objdump
strip=x86_64-w64-mingw32-strip
gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
search=("$qt/bin" "$gcc_runtime" /usr/x86_64-w64-mingw32/lib)
windows_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows

mkdir -p "$out/platforms" "$out/styles"
cp "$qt/plugins/platforms/qwindows.dll" "$out/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$out/styles/"

declare -A seen=()
runtime=()
queue=("$out/mivosk.exe" "$out/mivosk-cli.exe" "$out/platforms/qwindows.dll" "$out/styles/qwindowsvistastyle.dll")
while [ ${#queue[@]} -gt 0 ]; do
    binary=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r dll; do
        key=${dll,,}
        [ -n "${seen[$key]:-}" ] && continue
        seen[$key]=1
        found=""
        for dir in "${search[@]}"; do
            [ -f "$dir/$dll" ] && { found=$dir/$dll; break; }
        done
        if [ -n "$found" ]; then
            cp "$found" "$out/"
            [[ $found == "$qt/"* ]] || runtime+=("$found")
            queue+=("$out/$dll")
        elif [[ $key != api-ms-win-* && $key != ext-ms-win-* ]] &&
            ! find "$windows_dlls" -maxdepth 1 -iname "$dll" | grep -q .; then
            echo "stage: $binary imports $dll, which is neither in Qt, nor in the mingw-w64 runtime, nor a Windows DLL" >&2
            exit 1
        fi
    done < <("$objdump" -p "$binary" | sed -n 's/^\tDLL Name: //p')
done
find "$out" -name '*.exe' -o -name '*.dll' | xargs "$strip" --strip-unneeded

crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
mkdir -p "$out/licenses"
crlf "$source_dir/LICENSE" "$out/LICENSE.txt"
crlf "$qt/licenses/LGPL-3.0-only.txt" "$out/licenses/Qt-LGPL-3.0.txt"
crlf "$qt/licenses/GPL-3.0-only.txt" "$out/licenses/Qt-GPL-3.0.txt"
crlf "$qt/licenses/debian-copyright" "$out/licenses/Qt-copyright.txt"
crlf "$csv/licenses/COPYING.LESSER" "$out/licenses/libcsv-LGPL-2.1.txt"
crlf "$csv/licenses/debian-copyright" "$out/licenses/libcsv-copyright.txt"
csv_source=$(cat "$csv/debian-source")
qt_source=$(cat "$qt/debian-source")
qt_dlls=$(cd "$out" && find . -name '*.dll' | sed 's|^\./||; s|/|\\|g' | LC_ALL=C sort | grep -E '^(Qt6|platforms|styles)')
runtime_packages=$(for dll in "${runtime[@]}"; do dpkg-query -S "$dll" | cut -d: -f1; done | LC_ALL=C sort -u |
    while read -r package; do echo "$package $(dpkg-query -W -f='${Version}' "$package")"; done)
while read -r package _; do
    crlf "/usr/share/doc/$package/copyright" "$out/licenses/$package-copyright.txt"
done <<<"$runtime_packages"
# UTF-8 with a byte-order mark, which every Notepad reads as UTF-8.
{
    printf '\357\273\277'
    sed 's/$/\r/' <<NOTE
Mivosk $version, weight calculator for steel parts
Mivosk $version,钢材重量计算器

To start Mivosk, run mivosk.exe in this folder.
运行本文件夹中的 mivosk.exe 即可启动 Mivosk。

To weigh a parts list in cmd.exe or PowerShell, run mivosk-cli.exe:
在 cmd.exe 或 PowerShell 中用 mivosk-cli.exe 计算零件清单的重量：

    mivosk-cli.exe --weigh parts.csv > weighed.csv

mivosk-cli.exe --help says more.

Mivosk is free software under the GNU General Public License, version 3 or
later: LICENSE.txt.

The source of everything in this package (Mivosk's own, the Qt source package
the DLLs below were built from with Debian's patches, libcsv's, and the font
collections the faces in fonts were cut from) is published with every
download of it, beside it, as mivosk-$version-win64-source.zip; its
README.txt says how to build this package again from it.
Mivosk 及本软件包所含各部分的源代码随每次下载一同发布，即同处的
mivosk-$version-win64-source.zip。

Qt $(sed 's/^qt6-base //; s/+.*//' "$qt/debian-source") is used under the GNU Lesser General Public License,
version 3 (licenses\Qt-LGPL-3.0.txt, which adds to licenses\Qt-GPL-3.0.txt);
the copyright notices of Qt and of the libraries bundled in it are in
licenses\Qt-copyright.txt. These DLLs of Qt:

$(sed 's/^/    /' <<<"$qt_dlls")

were built, with no change but Debian's patches, from the Debian source
package ${qt_source% *}, version ${qt_source#* }, by the mingw-w64 cross compilers
of Debian 12, with the options in Mivosk's tools/build-windows-qt.
You may replace them with your own build of that Qt.

libcsv ${csv_source#* }, which reads the parts lists, is built into mivosk.exe and
mivosk-cli.exe under the GNU Lesser General Public License, version 2.1 or
later (licenses\libcsv-LGPL-2.1.txt; copyright notices in
licenses\libcsv-copyright.txt), from the Debian source package ${csv_source% *} by
Mivosk's tools/build-windows-libcsv. Mivosk's source, with which you may
relink them against another libcsv, is free under its licence.

$(for dll in "${runtime[@]}"; do printf '    %s\n' "$(basename "$dll")"; done)

are the GCC and mingw-w64 runtime, from these Debian packages, whose
copyright notices and licences are in licenses\<package>-copyright.txt:

$(sed 's/^/    /' <<<"$runtime_packages")

They need no source beside them: libgcc_s_seh-1.dll and libstdc++-6.dll
are under the GPL version 3 with the GCC Runtime Library Exception, which
lets programs compiled with GCC be conveyed with them under the programs'
own terms, and libwinpthread-1.dll (winpthreads) is under the MIT (Expat)
and BSD licences, which ask only that their notices be kept.

The fonts folder holds subsets of two Chinese faces and their licences; see
fonts\README.txt.
NOTE
} >"$out/README.txt"

# Where each file of the folder comes from, for the bill of materials
# (sbom.py): its path, the Debian source or binary package and version it
# comes from, and the licence it is conveyed under, as an SPDX expression
# (NOASSERTION for the licence texts and notices themselves).
origin() { printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4"; }
version_of() { dpkg-query -W -f='${Version}' "$1"; }
{
    for program in mivosk.exe mivosk-cli.exe; do
        origin "$program" mivosk "$version" "GPL-3.0-or-later AND LGPL-2.1-or-later"
    done
    origin README.txt mivosk "$version" GPL-3.0-or-later
    origin fonts/README.txt mivosk "$version" GPL-3.0-or-later
    origin LICENSE.txt mivosk "$version" NOASSERTION
    while read -r dll; do
        origin "${dll//\\//}" qt6-base "${qt_source#* }" LGPL-3.0-only
    done <<<"$qt_dlls"
    for notice in Qt-LGPL-3.0.txt Qt-GPL-3.0.txt Qt-copyright.txt; do
        origin "licenses/$notice" qt6-base "${qt_source#* }" NOASSERTION
    done
    for notice in libcsv-LGPL-2.1.txt libcsv-copyright.txt; do
        origin "licenses/$notice" libcsv "${csv_source#* }" NOASSERTION
    done
    for dll in "${runtime[@]}"; do
        package=$(dpkg-query -S "$dll" | cut -d: -f1)
        case $(basename "$dll") in
            libwinpthread-1.dll) licence="MIT AND BSD-3-Clause" ;;
            *) licence="GPL-3.0-or-later WITH GCC-exception-3.1" ;;
        esac
        origin "$(basename "$dll")" "$package" "$(version_of "$package")" "$licence"
    done
    while read -r package _; do
        origin "licenses/$package-copyright.txt" "$package" "$(version_of "$package")" NOASSERTION
    done <<<"$runtime_packages"
    origin fonts/ukai.ttf fonts-arphic-ukai "$(version_of fonts-arphic-ukai)" Arphic-1999
    origin fonts/ukai-LICENSE.txt fonts-arphic-ukai "$(version_of fonts-arphic-ukai)" NOASSERTION
    origin fonts/wqy-zenhei.ttf fonts-wqy-zenhei "$(version_of fonts-wqy-zenhei)" \
        "GPL-2.0-only WITH Font-exception-2.0 AND mplus"
    origin fonts/wqy-zenhei-LICENSE.txt fonts-wqy-zenhei "$(version_of fonts-wqy-zenhei)" NOASSERTION
} >"$out.origins"
