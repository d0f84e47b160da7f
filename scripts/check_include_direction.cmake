# Dependencies run one way.  Every folder has a rank; a file may include
# its own folder and folders of a lower rank only, so two folders of the
# same rank never see each other and no folder includes one that includes
# it back (a cycle cannot be written).  From the bottom up:
#
#   0 support            utilities, sockets, XML, HTTP, the debug log
#   1 draw, config       pixels and themes; the configuration files
#   2 ports              the narrow interfaces the layers above share
#   3 protocol, text,    the middle tier, first rank: the connection and its
#     sound              parsers, the text views, the mixer and soundpack
#   4 input, panels      the middle tier, second rank: input line and
#                        buttons; panels (which may show text views)
#   5 speech             speaks the text and the panels' models
#   6 app                wires everything
#
# skiff_check_include_direction(ROOT) stops the configure step at the
# first break, naming every file and include that breaks the order, so the
# rule cannot erode one include at a time.

cmake_policy(SET CMP0057 NEW)
set(SKIFF_LAYERS support draw config ports protocol text sound input panels speech app)
set(SKIFF_LAYER_RANK_support 0)
set(SKIFF_LAYER_RANK_draw 1)
set(SKIFF_LAYER_RANK_config 1)
set(SKIFF_LAYER_RANK_ports 2)
set(SKIFF_LAYER_RANK_protocol 3)
set(SKIFF_LAYER_RANK_text 3)
set(SKIFF_LAYER_RANK_sound 3)
set(SKIFF_LAYER_RANK_input 4)
set(SKIFF_LAYER_RANK_panels 4)
set(SKIFF_LAYER_RANK_speech 5)
set(SKIFF_LAYER_RANK_app 6)

function(skiff_check_include_direction root)
  set(problems "")
  foreach(layer ${SKIFF_LAYERS})
    set(rank ${SKIFF_LAYER_RANK_${layer}})
    file(GLOB_RECURSE files "${root}/${layer}/*.h" "${root}/${layer}/*.cpp")
    foreach(f ${files})
      file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
      foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*$" "\\1" target "${line}")
        if(target STREQUAL layer OR NOT target IN_LIST SKIFF_LAYERS)
          continue()
        endif()
        set(target_rank ${SKIFF_LAYER_RANK_${target}})
        if(NOT target_rank LESS rank)
          file(RELATIVE_PATH rel "${root}" "${f}")
          string(STRIP "${line}" line)
          if(target_rank EQUAL rank)
            set(why "${layer}/ and ${target}/ share rank ${rank} and must not use each other")
          else()
            set(why "${layer}/ (rank ${rank}) must not use ${target}/ (rank ${target_rank})")
          endif()
          string(APPEND problems "  ${rel}: ${line} (${why})\n")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(problems)
    message(FATAL_ERROR "Includes against the layer direction:\n${problems}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND ROOT)
  skiff_check_include_direction("${ROOT}")
endif()
