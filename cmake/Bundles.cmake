set(VANTOREL_FEATURE_MASK 0x139BF CACHE STRING "The panels of the standard edition: bits of core/features.h")

set(VANTOREL_DELIVERABLE_opencl VantorelVegasVexaOpenCL_x86_64_v7)
set(VANTOREL_DELIVERABLE_cuda VantorelVegasVexaCuda_x86_64_v7)

if(WIN32)
  set(VANTOREL_MODULE_FOLDER Contents/Win64)
  set(VANTOREL_WINDOWS_BUNDLES "${VANTOREL_NATIVE_BUILD_DIR}/bundles/windows")
else()
  set(VANTOREL_MODULE_FOLDER Contents/Linux-x86-64)
  set(VANTOREL_PLUGIN_DIR /usr/OFX/Plugins CACHE PATH "Where `cmake --install` puts the standard bundles")
endif()

add_custom_target(bundles ALL)

# vantorel_stage(<list> <from> <to>)
#
# Keeps a copy of a file, or of a target's file, up to date, and appends the copy to the list.
function(vantorel_stage list from to)
  set(file "${from}")
  if(TARGET "${from}")
    set(file "$<TARGET_FILE:${from}>")
  endif()
  add_custom_command(OUTPUT "${to}" COMMAND "${CMAKE_COMMAND}" -E copy "${file}" "${to}" DEPENDS "${from}" VERBATIM)
  set(${list} ${${list}} "${to}" PARENT_SCOPE)
endfunction()

# vantorel_zip(<list> <bundle> <module>)
#
# Adds the licence texts to a Windows bundle whose other files are in the list, and appends its zip to the list.
function(vantorel_zip list bundle module)
  set(files ${${list}})
  file(GLOB licences "${VANTOREL_WINDOWS_LIBRARIES}/licences/*")
  foreach(licence IN LISTS licences)
    cmake_path(GET licence FILENAME name)
    vantorel_stage(files "${licence}" "${bundle}/Contents/Resources/licences/${name}")
  endforeach()

  # Naming each file keeps out whatever else has come to lie in the bundle.
  string(REPLACE ".ofx.bundle" ".zip" zip "${bundle}")
  add_custom_command(OUTPUT "${zip}"
    COMMAND "${CMAKE_COMMAND}" -E tar cf "${zip}" --format=zip $<TARGET_FILE:${module}> ${files}
    WORKING_DIRECTORY "${VANTOREL_WINDOWS_BUNDLES}"
    DEPENDS ${module} ${files}
    VERBATIM
  )
  set(${list} ${files} "${zip}" PARENT_SCOPE)
endfunction()

# vantorel_add_bundle(<edition> <back end> <feature mask>)
#
# The target `bundle_<edition>_<back end>`: a complete bundle in `bundles/<edition>/` of the build folder, with
# the stand-ins for the two external tools. The standard edition is installed, without them. For Windows it goes
# to `bundles/windows/` of the native build as a user gets it: without them, and with a zip beside it.
function(vantorel_add_bundle edition backend feature_mask)
  set(name ${VANTOREL_DELIVERABLE_${backend}})
  set(bundle "${PROJECT_BINARY_DIR}/bundles/${edition}/${name}.ofx.bundle")
  if(WIN32)
    set(bundle "${VANTOREL_WINDOWS_BUNDLES}/${name}.ofx.bundle")
  endif()
  set(module module_${edition}_${backend})

  add_library(${module} MODULE src/registration.cpp)
  target_compile_definitions(${module} PRIVATE VANTOREL_DELIVERABLE="${name}" VANTOREL_FEATURE_MASK=${feature_mask})
  target_link_libraries(${module} PRIVATE vantorel_film_vexa vantorel_ofx_entry vantorel_backend_${backend})
  set_target_properties(${module} PROPERTIES
    OUTPUT_NAME ${name} PREFIX "" SUFFIX .ofx LIBRARY_OUTPUT_DIRECTORY "${bundle}/${VANTOREL_MODULE_FOLDER}"
    SKIP_BUILD_RPATH ON)

  set(staged)
  set(presets "${PROJECT_SOURCE_DIR}/resources/presets")
  file(GLOB_RECURSE preset_files CONFIGURE_DEPENDS RELATIVE "${presets}" "${presets}/*.json")
  foreach(file IN LISTS preset_files)
    vantorel_stage(staged "${presets}/${file}" "${bundle}/Contents/Resources/profiles/${file}")
  endforeach()
  if(backend STREQUAL "cuda")
    vantorel_stage(staged "${VANTOREL_CUDA_FATBIN}" "${bundle}/Contents/Resources/default.fatbin")
  endif()
  if(WIN32)
    target_link_options(${module} PRIVATE $<$<CONFIG:Release>:-s>)
    vantorel_zip(staged "${bundle}" ${module})
  else()
    vantorel_stage(staged "${VANTOREL_CUBE_SMITH}" "${bundle}/Contents/apps/CubeSmith.exe")
    vantorel_stage(staged "${VANTOREL_STOCK_COURIER}" "${bundle}/Contents/apps/StockCourier.exe")
  endif()

  add_custom_target(bundle_${edition}_${backend} DEPENDS ${module} ${staged})
  add_dependencies(bundles bundle_${edition}_${backend})

  if(edition STREQUAL "standard" AND NOT WIN32)
    install(DIRECTORY "${bundle}" DESTINATION "${VANTOREL_PLUGIN_DIR}" PATTERN apps EXCLUDE)
  endif()
endfunction()
