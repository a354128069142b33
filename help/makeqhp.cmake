# Writes a Qt Help project for one help book: every page and style sheet in
# the book's folder goes in, so a new page needs no change here.
# cmake -DSOURCE=<folder> -DSTAGE=<folder> -DNAME=<book> -DTITLE=<title> -DFIRST=<page> -P makeqhp.cmake
# The pages are copied next to the project file because qhelpgenerator keeps
# file names relative to it, and the viewer asks for the plain page names.
cmake_minimum_required(VERSION 3.25)

foreach(var SOURCE STAGE NAME TITLE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "makeqhp.cmake: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")
file(GLOB pages RELATIVE "${SOURCE}" "${SOURCE}/*.htm")
file(GLOB extras RELATIVE "${SOURCE}" "${SOURCE}/*.css" "${SOURCE}/*.png" "${SOURCE}/*.svg")
list(SORT pages)
list(SORT extras)
if(DEFINED FIRST AND "${FIRST}" IN_LIST pages)
  list(REMOVE_ITEM pages "${FIRST}")
  list(PREPEND pages "${FIRST}")
endif()

function(xml_escape out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(sections "")
set(files "")
foreach(page IN LISTS pages)
  file(READ "${SOURCE}/${page}" html)
  # A part that every page shows alike (the grammar's numbers table) is
  # written once, in a .inc file, and stands in the pages as
  # <!-- include name.inc -->.
  string(REGEX MATCHALL "<!-- include [A-Za-z0-9_.-]+ -->" includes "${html}")
  foreach(marker IN LISTS includes)
    string(REGEX REPLACE "<!-- include ([A-Za-z0-9_.-]+) -->" "\\1" part "${marker}")
    if(NOT EXISTS "${SOURCE}/${part}")
      message(FATAL_ERROR "makeqhp.cmake: ${page} includes ${part}, which is not in ${SOURCE}")
    endif()
    file(READ "${SOURCE}/${part}" text)
    string(REPLACE "${marker}" "${text}" html "${html}")
  endforeach()
  file(WRITE "${STAGE}/${page}" "${html}")
  # The page's own <title> names it in the contents; a page without one goes
  # by its file name.
  set(title "${page}")
  if(html MATCHES "<title>([^<]*)</title>")
    string(STRIP "${CMAKE_MATCH_1}" title)
  endif()
  xml_escape(title "${title}")
  xml_escape(ref "${page}")
  string(APPEND sections "      <section title=\"${title}\" ref=\"${ref}\"/>\n")
  string(APPEND files "      <file>${ref}</file>\n")
endforeach()
foreach(extra IN LISTS extras)
  file(COPY "${SOURCE}/${extra}" DESTINATION "${STAGE}")
  xml_escape(ref "${extra}")
  string(APPEND files "      <file>${ref}</file>\n")
endforeach()

xml_escape(title "${TITLE}")
string(TOLOWER "${NAME}" lower)
file(WRITE "${STAGE}/${NAME}.qhp" "<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<QtHelpProject version=\"1.0\">
  <namespace>org.parlomundo.${lower}</namespace>
  <virtualFolder>book</virtualFolder>
  <filterSection>
    <toc>
      <section title=\"${title}\" ref=\"${FIRST}\">
${sections}      </section>
    </toc>
    <keywords/>
    <files>
${files}    </files>
  </filterSection>
</QtHelpProject>
")
