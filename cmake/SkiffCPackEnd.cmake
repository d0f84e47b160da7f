# Run by cpack after packaging: the manifest of the real install (if there was
# one) replaces the staging install's.
set(skiff_manifest "${CPACK_SKIFF_BUILD_DIR}/install_manifest.txt")
if(EXISTS "${skiff_manifest}.keep")
  file(RENAME "${skiff_manifest}.keep" "${skiff_manifest}")
elseif(EXISTS "${skiff_manifest}.none")
  file(REMOVE "${skiff_manifest}" "${skiff_manifest}.none")
endif()
