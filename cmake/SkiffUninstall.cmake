# Removes what `make install` put in place: every file listed in
# install_manifest.txt (below the DESTDIR that install used), then every
# directory listed in install_manifest_dirs.txt (those the install created)
# that is empty by then.  Directories that existed before the install are
# never touched.
#
#   [DESTDIR=...] cmake -DSKIFF_BUILD_DIR=build -P cmake/SkiffUninstall.cmake
if(NOT SKIFF_BUILD_DIR)
  message(FATAL_ERROR "SkiffUninstall.cmake: set SKIFF_BUILD_DIR to the build directory")
endif()
set(manifest "${SKIFF_BUILD_DIR}/install_manifest.txt")
# Left by a cpack run that stopped half-way: the real install's record.
if(EXISTS "${manifest}.keep")
  set(manifest "${manifest}.keep")
endif()
set(dirs_record "${SKIFF_BUILD_DIR}/install_manifest_dirs.txt")
set(destdir_record "${SKIFF_BUILD_DIR}/install_manifest_destdir.txt")
if(NOT EXISTS "${manifest}")
  message(STATUS "Nothing to uninstall: ${SKIFF_BUILD_DIR}/install_manifest.txt does not exist")
  return()
endif()

set(destdir "$ENV{DESTDIR}")
if(EXISTS "${destdir_record}")
  file(READ "${destdir_record}" installed_destdir)
  if(NOT destdir STREQUAL "" AND NOT destdir STREQUAL installed_destdir)
    message(FATAL_ERROR "The last install went to DESTDIR='${installed_destdir}', not '${destdir}'")
  endif()
  set(destdir "${installed_destdir}")
endif()

set(left 0)
file(STRINGS "${manifest}" files)
list(TRANSFORM files PREPEND "${destdir}")
foreach(f ${files})
  if(EXISTS "${f}" OR IS_SYMLINK "${f}")
    message(STATUS "Removing: ${f}")
    file(REMOVE "${f}")
    if(EXISTS "${f}" OR IS_SYMLINK "${f}")
      message(WARNING "Could not remove ${f}")
      set(left 1)
    endif()
  endif()
endforeach()

if(EXISTS "${dirs_record}")
  file(STRINGS "${dirs_record}" dirs)
  # A directory sorts after every path it is a prefix of: children first.
  list(SORT dirs ORDER DESCENDING)
  foreach(d ${dirs})
    if(IS_DIRECTORY "${d}" AND NOT IS_SYMLINK "${d}")
      # rmdir removes only an empty directory.
      execute_process(COMMAND rmdir -- "${d}" RESULT_VARIABLE rc ERROR_QUIET)
      if(rc EQUAL 0)
        message(STATUS "Removing: ${d}/")
      endif()
    endif()
  endforeach()
endif()

if(left)
  message(FATAL_ERROR "Some files could not be removed; the lists are kept in ${SKIFF_BUILD_DIR}")
endif()
file(REMOVE "${manifest}" "${dirs_record}" "${destdir_record}")
