# SPDX-License-Identifier: GPL-3.0-or-later
# The one version and the addresses of this build, as every file a user or a
# distributor reads names them: NEWS and debian/ (written by hand) and the
# built man page and metainfo.
set(faults "")
function(expect_match what text regex)
    if(text MATCHES "${regex}")
        set(CMAKE_MATCH_1 "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(faults "${faults}${what} does not match ${regex}\n" PARENT_SCOPE)
    endif()
endfunction()
# A regex that matches TEXT literally.
function(literal text out)
    string(REGEX REPLACE "([][.*+?^$(){}|\\\\])" "\\\\\\1" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()
literal("${VERSION}" version)
literal("${WEB_ADDRESS}" web)
literal("${SOURCE_ADDRESS}" source)
literal("${REPORT_ADDRESS}" report)
literal("${CONTACT_EMAIL}" email)

file(STRINGS ${SOURCE_DIR}/debian/changelog changelog LIMIT_COUNT 1)
expect_match("debian/changelog's newest entry" "${changelog}" "^kiro \\(${version}\\) ")

file(READ ${SOURCE_DIR}/NEWS news)
expect_match("NEWS's newest release" "${news}" "^KIRO ${version} \\(([0-9-]+)\\)\n")
set(date "${CMAKE_MATCH_1}")

file(READ ${SOURCE_DIR}/debian/control control)
foreach(field "Homepage: ${web}" "Vcs-Browser: ${source}" "Vcs-Git: ${source}\\.git"
        "Maintainer: [^\n]*<${email}>")
    expect_match("debian/control" "${control}" "(^|\n)${field}\n")
endforeach()
file(READ ${SOURCE_DIR}/debian/copyright copyright)
foreach(field "Source: ${source}" "Upstream-Contact: [^\n]*<${email}>")
    expect_match("debian/copyright" "${copyright}" "(^|\n)${field}\n")
endforeach()

file(READ ${MAN_PAGE} man)
expect_match("the man page's title line" "${man}" "^\\.TH KIRO 6 \"${date}\" \"KIRO ${version}\" ")
expect_match("the man page's REPORTING BUGS" "${man}" "\n\\.SH REPORTING BUGS\n[^\n]*\n\\.UR ${report}\n")

file(READ ${METAINFO} metainfo)
foreach(element "<url type=\"homepage\">${web}</url>" "<url type=\"bugtracker\">${report}</url>"
        "<url type=\"vcs-browser\">${source}</url>" "<url type=\"contact\">${report}</url>"
        "<update_contact>${email}</update_contact>"
        "<releases>\n *<release version=\"${version}\" date=\"${date}\">")
    expect_match("the metainfo" "${metainfo}" "${element}")
endforeach()

if(faults)
    message(FATAL_ERROR "${faults}")
endif()
