# The installed program. Installs the build into a temporary prefix (with a space in it),
# runs the installed tavrel --init-demo and tavrelctl read on the demo home from there, checks
# the desktop entry, the metainfo and the manual pages with the desktop's own tools and
# against --help, and builds the .deb and the .tar.gz with CPack, which must hold the same
# files as the installation.
# -DBUILD -DWORK -DAPP_ID -DVERSION -DBINDIR -DSHAREDIR -DDATADIR -DMANDIR -DCPACK
# -DDESKTOP_VALIDATE -DAPPSTREAMCLI -DMAN -DDPKG_DEB

function(fail)
    string(JOIN "" text ${ARGN})
    message(FATAL_ERROR "${text}")
endfunction()

# run(VAR command...): runs the command, fails unless it ends with status 0; VAR gets the
# standard output, VAR_ERR the standard error.
function(run var)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        fail("${ARGN}\nended with ${rc}\n${out}\n${err}")
    endif()
    set(${var} "${out}" PARENT_SCOPE)
    set(${var}_ERR "${err}" PARENT_SCOPE)
endfunction()

# line_matches(VAR text regex): the first group of regex in each line of text that matches.
function(line_matches var text regex)
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(found)
    foreach(line IN LISTS lines)
        if(line MATCHES "${regex}")
            list(APPEND found ${CMAKE_MATCH_1})
        endif()
    endforeach()
    set(${var} ${found} PARENT_SCOPE)
endfunction()

function(need_tool path package)
    if(NOT path)
        fail("${package} is not installed (Debian package ${package}); scripts/setup "
             "installs it")
    endif()
endfunction()

# same_sets(WHAT expected actual): both lists hold the same entries.
function(same_sets what expected actual)
    list(SORT expected)
    list(SORT actual)
    if(NOT expected STREQUAL actual)
        set(missing ${expected})
        list(REMOVE_ITEM missing ${actual})
        set(extra ${actual})
        list(REMOVE_ITEM extra ${expected})
        list(JOIN missing " " missing)
        list(JOIN extra " " extra)
        fail("${what} differ.\n  missing: ${missing}\n  extra: ${extra}")
    endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(prefix "${WORK}/install prefix")
# The programs of the installation, never those of the build or a home from the environment.
unset(ENV{TAVREL_HOME})

# --- cmake --install: exactly these files -------------------------------------------------
run(_ ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
set(icons scalable/apps/${APP_ID}.svg)
set(sizes 16 24 32 48 64 128 256)
foreach(size IN LISTS sizes)
    list(APPEND icons ${size}x${size}/apps/${APP_ID}.png)
endforeach()
list(TRANSFORM icons PREPEND ${DATADIR}/icons/hicolor/)
set(expected ${BINDIR}/tavrel ${BINDIR}/tavrelctl
    ${SHAREDIR}/help/Readme.html ${SHAREDIR}/help/EDReadme.html ${SHAREDIR}/help/ReadmeE.html
    ${DATADIR}/applications/${APP_ID}.desktop ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
    ${icons} ${MANDIR}/man1/tavrel.1 ${MANDIR}/man1/tavrelctl.1)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${prefix} "${prefix}/*")
same_sets("The installed files and the expected ones" "${expected}" "${installed}")

# Each PNG is as large as the folder it is in says.
foreach(size IN LISTS sizes)
    file(READ "${prefix}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png" header
        OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width)
    string(SUBSTRING "${header}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        fail("The ${size}x${size} icon is not ${size} by ${size} pixels (header ${header})")
    endif()
endforeach()

# The installed programs must not lean on the build tree.
find_program(READELF readelf)
if(READELF)
    foreach(program tavrel tavrelctl)
        run(dyn ${READELF} -d "${prefix}/${BINDIR}/${program}")
        if(dyn MATCHES "R(UN)?PATH[^\n]*${BUILD}")
            fail("The installed ${program} still looks for libraries in the build:\n${dyn}")
        endif()
    endforeach()
endif()

# --- the installed programs on a demo home made by the installed tavrel ----------------------
set(tavrel "${prefix}/${BINDIR}/tavrel")
set(ctl "${prefix}/${BINDIR}/tavrelctl")
run(out ${tavrel} --init-demo ${WORK}/home)
if(NOT out MATCHES "Demo home created in")
    fail("tavrel --init-demo said: ${out}")
endif()
# The help pages of a demo home and of the installation are the same pages.
foreach(page Readme.html EDReadme.html ReadmeE.html)
    file(SHA256 ${WORK}/home/${page} in_home)
    file(SHA256 "${prefix}/${SHAREDIR}/help/${page}" installed_page)
    if(NOT in_home STREQUAL installed_page)
        fail("The installed help page ${page} is not the one a demo home gets")
    endif()
endforeach()

run(out ${ctl} --home ${WORK}/home -q read -o ${WORK}/backup.dat)
if(NOT EXISTS ${WORK}/backup.dat OR EXISTS ${WORK}/backup.dat.partial)
    fail("tavrelctl read wrote no complete backup: ${out_ERR}")
endif()
file(STRINGS ${WORK}/backup.dat lines)
list(LENGTH lines count)
if(count LESS 16)
    fail("The backup read by the installed tavrelctl holds ${count} lines")
endif()
run(out ${ctl} --home ${WORK}/home read --page 0 --address F0)
if(NOT out MATCHES "^([0-9A-F][0-9A-F]|xx)\r?\n$")
    fail("tavrelctl read of one byte printed '${out}'")
endif()

# --- desktop entry and metainfo --------------------------------------------------------------
need_tool("${DESKTOP_VALIDATE}" desktop-file-utils)
need_tool("${APPSTREAMCLI}" appstream)
run(out ${DESKTOP_VALIDATE} "${prefix}/${DATADIR}/applications/${APP_ID}.desktop")
if(NOT "${out}${out_ERR}" STREQUAL "")
    fail("desktop-file-validate is not clean:\n${out}${out_ERR}")
endif()
run(out ${APPSTREAMCLI} validate --no-net --pedantic
    "${prefix}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml")
if(out MATCHES "(^|\n)[EWIP]:")
    fail("appstreamcli validate is not clean:\n${out}")
endif()
file(READ "${prefix}/${DATADIR}/metainfo/${APP_ID}.metainfo.xml" metainfo)
if(NOT metainfo MATCHES "<release version=\"${VERSION}\"")
    fail("The metainfo's release is not version ${VERSION}")
endif()

# --- manual pages: rendered cleanly, the options and exit statuses of --help -----------------
need_tool("${MAN}" man-db)
# help_entries(OPTIONS STATUSES text): the long options and the exit statuses --help lists.
function(help_entries opts_var status_var text)
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(opts)
    set(statuses)
    set(in_status FALSE)
    foreach(line IN LISTS lines)
        if(line MATCHES "^Exit status:")
            set(in_status TRUE)
        elseif(line MATCHES "^[^ ]")
            set(in_status FALSE)
        endif()
        if(line MATCHES "^ +(-[a-zA-Z], )?(--[a-z][a-z-]*)")
            list(APPEND opts ${CMAKE_MATCH_2})
        elseif(in_status AND line MATCHES "^  ([0-9]+)  ")
            list(APPEND statuses ${CMAKE_MATCH_1})
        endif()
    endforeach()
    set(${opts_var} ${opts} PARENT_SCOPE)
    set(${status_var} ${statuses} PARENT_SCOPE)
endfunction()

# man_entries(OPTIONS STATUSES text): the tags of the sections OPTIONS and EXIT STATUS of a
# rendered page.
function(man_entries opts_var status_var text)
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(opts)
    set(statuses)
    set(section "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^([A-Z][A-Z ]*)$")
            set(section "${CMAKE_MATCH_1}")
        elseif(section STREQUAL "OPTIONS"
               AND line MATCHES "^       (-[a-zA-Z], )?(--[a-z][a-z-]*)")
            list(APPEND opts ${CMAKE_MATCH_2})
        elseif(section STREQUAL "EXIT STATUS" AND line MATCHES "^       ([0-9]+)( |$)")
            list(APPEND statuses ${CMAKE_MATCH_1})
        endif()
    endforeach()
    set(${opts_var} ${opts} PARENT_SCOPE)
    set(${status_var} ${statuses} PARENT_SCOPE)
endfunction()

foreach(program tavrel tavrelctl)
    set(page "${prefix}/${MANDIR}/man1/${program}.1")
    run(rendered ${CMAKE_COMMAND} -E env LC_ALL=C MANWIDTH=100 MAN_KEEP_FORMATTING=
        ${MAN} --warnings=all -l ${page})
    if(NOT rendered_ERR STREQUAL "")
        fail("man -l ${program}.1 warns:\n${rendered_ERR}")
    endif()
    string(TOUPPER ${program} upper)
    if(NOT rendered MATCHES "^${upper}\\(1\\)" OR NOT rendered MATCHES "Tavrel ${VERSION}")
        fail("${program}.1 does not render as the page of Tavrel ${VERSION}:\n${rendered}")
    endif()
    run(help "${prefix}/${BINDIR}/${program}" --help)
    help_entries(help_opts help_status "${help}")
    man_entries(man_opts man_status "${rendered}")
    if(NOT help_opts OR NOT help_status)
        fail("No options or exit statuses found in ${program} --help:\n${help}")
    endif()
    same_sets("The options of ${program} --help and ${program}(1)" "${help_opts}" "${man_opts}")
    same_sets("The exit statuses of ${program} --help and ${program}(1)" "${help_status}"
        "${man_status}")
endforeach()

# --- the packages: the same files, the right dependencies ----------------------------------
need_tool("${DPKG_DEB}" dpkg)
# gzip instead of the package's xz: the same package, built in a fraction of the time.
# The generators of the configuration: the .deb and the .tar.gz.
run(_ ${CPACK} --config ${BUILD}/CPackConfig.cmake -B ${WORK}/packages
    -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip)
file(GLOB deb ${WORK}/packages/tavrel_${VERSION}_*.deb)
file(GLOB tgz ${WORK}/packages/tavrel-${VERSION}-*.tar.gz)
if(NOT deb OR NOT tgz)
    file(GLOB made ${WORK}/packages/*)
    fail("CPack made no tavrel_${VERSION}_*.deb and tavrel-${VERSION}-*.tar.gz: ${made}")
endif()

run(info ${DPKG_DEB} --info ${deb})
if(NOT info MATCHES "\n Depends: ([^\n]*)")
    fail("The .deb names no dependencies:\n${info}")
endif()
set(depends "${CMAKE_MATCH_1}")
foreach(dep libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libssl3 libstdc[+][+]6
        qt6-qpa-plugins)
    if(NOT depends MATCHES "(^|, )${dep}( |,|$)")
        fail("The .deb does not depend on ${dep}: ${depends}")
    endif()
endforeach()
if(depends MATCHES "sqlcipher|libsqlite")
    fail("SQLCipher is linked in, yet the .deb depends on it: ${depends}")
endif()
foreach(field "Package: tavrel" "Version: ${VERSION}" "Maintainer: " "Description: ")
    if(NOT info MATCHES "\n ${field}")
        fail("The .deb's control has no '${field}':\n${info}")
    endif()
endforeach()

run(contents ${DPKG_DEB} --contents ${deb})
line_matches(in_deb "${contents}" "^-[^ ]* .* \\./usr/(.*)$")
same_sets("The files of the .deb (under /usr) and of the installation" "${expected}"
    "${in_deb}")

run(listing ${CMAKE_COMMAND} -E tar tf ${tgz})
line_matches(in_tgz "${listing}" "^tavrel-${VERSION}-[^/]*/(.*[^/])$")
same_sets("The files of the .tar.gz and of the installation" "${expected}" "${in_tgz}")
message(STATUS "Installed, run and packaged: ${deb} ${tgz}")
