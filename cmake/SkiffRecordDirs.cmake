# Part of the install script, run before anything is installed.  Notes the
# DESTDIR (install_manifest.txt lists the files without it) and every
# destination directory, and every parent of one, that does not exist yet,
# so that an uninstall can remove them again once they are empty.
# Directories that were there before are never noted, so an uninstall leaves
# them alone.  cpack's own staging install (SKIFF_PACKAGING in the
# environment) is not noted.
if(DEFINED ENV{SKIFF_PACKAGING})
  return()
endif()
file(WRITE "${SKIFF_DESTDIR_RECORD}" "$ENV{DESTDIR}")
set(created)
if(EXISTS "${SKIFF_DIRS_RECORD}")
  file(STRINGS "${SKIFF_DIRS_RECORD}" created)
endif()
foreach(rel ${SKIFF_INSTALL_DIRS})
  cmake_path(SET dir NORMALIZE "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${rel}")
  string(REGEX REPLACE "(.)/+$" "\\1" dir "${dir}")
  while(NOT IS_DIRECTORY "${dir}" AND NOT dir STREQUAL "/" AND NOT dir STREQUAL "")
    list(APPEND created "${dir}")
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
endforeach()
if(created)
  list(REMOVE_DUPLICATES created)
  list(JOIN created "\n" text)
  file(WRITE "${SKIFF_DIRS_RECORD}" "${text}\n")
endif()
