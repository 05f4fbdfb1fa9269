# Every header compiles on its own: each one gets a generated source that includes nothing else,
# compiled with the settings of the target whose sources use it (include folders, definitions,
# libraries). The compiler only checks the code (-fsyntax-only, through cmake/syntax_only.sh): the
# check costs the parse alone. "gloam_header_check" builds every header check; with
# GLOAM_HEADER_CHECK on, the default build does too.
add_custom_target(gloam_header_check)

# gloam_check_headers(TARGET HEADER...): compiles each HEADER alone as TARGET's sources compile.
function(gloam_check_headers target)
  set(sources "")
  foreach(header IN LISTS ARGN)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
    string(MAKE_C_IDENTIFIER ${relative} id)
    set(source ${PROJECT_BINARY_DIR}/header_check/${id}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND sources ${source})
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(check ${target}_headers)
  if(GLOAM_HEADER_CHECK)
    add_library(${check} OBJECT ${sources})
  else()
    add_library(${check} OBJECT EXCLUDE_FROM_ALL ${sources})
  endif()
  foreach(property INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS LINK_LIBRARIES)
    get_target_property(value ${target} ${property})
    if(value)
      set_property(TARGET ${check} PROPERTY ${property} "${value}")
    endif()
  endforeach()
  # Batches or a precompiled header would lend each header what the others include.
  set_target_properties(${check} PROPERTIES UNITY_BUILD OFF DISABLE_PRECOMPILE_HEADERS ON
                        CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/syntax_only.sh)
  add_dependencies(gloam_header_check ${check})
endfunction()
