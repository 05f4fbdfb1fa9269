# Every source file and every header compiles on its own, whatever unity batches and precompiled
# headers lend the real build: each source is compiled once more by itself, and each header through
# a generated source that includes nothing else, with the settings of the target that uses them
# (include folders, definitions, libraries). The compiler only checks the code (-fsyntax-only,
# through cmake/syntax_only.sh), so the check costs the parse alone. "gloam_compile_alone" runs
# every check; with GLOAM_COMPILE_ALONE on, the default build does too.
add_custom_target(gloam_compile_alone)

# gloam_compile_alone(TARGET [HEADER...]): compiles each of TARGET's C++ sources that no other
# check has taken yet, and each HEADER, alone, as TARGET's sources compile.
function(gloam_compile_alone target)
  get_property(taken GLOBAL PROPERTY GLOAM_COMPILED_ALONE)
  get_target_property(own ${target} SOURCES)
  get_target_property(own_dir ${target} SOURCE_DIR)
  set(sources "")
  foreach(source IN LISTS own)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${own_dir})
    if(source MATCHES "\\.cpp$" AND NOT source IN_LIST taken)
      list(APPEND sources ${source})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY GLOAM_COMPILED_ALONE ${sources})
  foreach(header IN LISTS ARGN)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
    string(MAKE_C_IDENTIFIER ${relative} id)
    set(source ${PROJECT_BINARY_DIR}/compile_alone/${id}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND sources ${source})
  endforeach()
  if(NOT sources)
    return()
  endif()
  set(check ${target}_alone)
  if(TARGET ${check})
    target_sources(${check} PRIVATE ${sources})
    return()
  endif()
  if(GLOAM_COMPILE_ALONE)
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
  # Batches or a precompiled header would lend each file what the others include.
  set_target_properties(${check} PROPERTIES UNITY_BUILD OFF DISABLE_PRECOMPILE_HEADERS ON
                        CXX_COMPILER_LAUNCHER ${PROJECT_SOURCE_DIR}/cmake/syntax_only.sh)
  add_dependencies(gloam_compile_alone ${check})
endfunction()
