# Read by cpack before it installs into its staging directory.  That install
# runs the project's install script, which records directories unless
# SKIFF_PACKAGING is set and rewrites install_manifest.txt: move the real
# install's manifest aside; SkiffCPackEnd.cmake puts it back.
set(ENV{SKIFF_PACKAGING} 1)
set(skiff_manifest "${CPACK_SKIFF_BUILD_DIR}/install_manifest.txt")
if(EXISTS "${skiff_manifest}" AND NOT EXISTS "${skiff_manifest}.keep")
  file(RENAME "${skiff_manifest}" "${skiff_manifest}.keep")
elseif(NOT EXISTS "${skiff_manifest}.keep")
  file(WRITE "${skiff_manifest}.none" "")
endif()
