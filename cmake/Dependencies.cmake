# Third-party libraries. `scripts/setup` installs them, and `scripts/windows-libraries` builds them for Windows.

if(WIN32)
  include(WindowsLibraries)
  vantorel_import_dll(OpenCL::OpenCL OpenCL.dll "${VANTOREL_WINDOWS_LIBRARIES}/include" CL/cl.h cl)
else()
  find_package(OpenCL REQUIRED)
endif()

find_package(Threads REQUIRED)
find_package(tl-expected REQUIRED)
find_package(cereal REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)

# Debian ships OpenCV's CMake package only with the whole suite, and we need three modules of it.
find_path(OPENCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
add_library(opencv INTERFACE IMPORTED)
target_include_directories(opencv INTERFACE "${OPENCV_INCLUDE_DIR}")
foreach(module imgcodecs imgproc core)
  find_library(OPENCV_${module}_LIBRARY opencv_${module} REQUIRED)
  target_link_libraries(opencv INTERFACE "${OPENCV_${module}_LIBRARY}")
endforeach()
if(OPENCV_core_LIBRARY MATCHES "\\.a$")
  foreach(codec tiff webp jpeg png lzma z)
    find_library(CODEC_${codec}_LIBRARY NAMES ${codec} lib${codec} REQUIRED)
    target_link_libraries(opencv INTERFACE "${CODEC_${codec}_LIBRARY}")
  endforeach()
endif()

# The tests write tables as a common writer does, with the TIFF library that the image decoder uses.
find_package(TIFF REQUIRED)
# The image decoder's own, with which a table's compressed data is measured before it is decoded. A bundle
# carries it inside, as it does the decoder.
set(ZLIB_USE_STATIC_LIBS ${WIN32})
find_package(ZLIB REQUIRED)

# Exiv2's and SQLiteCpp's own CMake packages do not name what their static builds depend on.
find_path(SQLITECPP_INCLUDE_DIR SQLiteCpp/Database.h REQUIRED)
find_library(SQLITECPP_LIBRARY SQLiteCpp REQUIRED)
find_library(SQLITE3_LIBRARY sqlite3 REQUIRED)
add_library(sqlitecpp INTERFACE IMPORTED)
target_include_directories(sqlitecpp INTERFACE "${SQLITECPP_INCLUDE_DIR}")
target_link_libraries(sqlitecpp INTERFACE "${SQLITECPP_LIBRARY}" "${SQLITE3_LIBRARY}")

find_path(EXIV2_INCLUDE_DIR exiv2/xmp_exiv2.hpp REQUIRED)
find_library(EXIV2_LIBRARY exiv2 REQUIRED)
add_library(exiv2 INTERFACE IMPORTED)
target_include_directories(exiv2 INTERFACE "${EXIV2_INCLUDE_DIR}")
target_link_libraries(exiv2 INTERFACE "${EXIV2_LIBRARY}")
if(EXIV2_LIBRARY MATCHES "exiv2\\.a$")
  find_library(EXIV2_XMP_LIBRARY exiv2-xmp REQUIRED)
  find_library(EXPAT_LIBRARY expat REQUIRED)
  target_link_libraries(exiv2 INTERFACE "${EXIV2_XMP_LIBRARY}" "${EXPAT_LIBRARY}" "$<$<BOOL:${WIN32}>:psapi;ws2_32>")
  target_compile_definitions(exiv2 INTERFACE exiv2lib_STATIC VANTOREL_STATIC_EXIV2=1)
else()
  target_compile_definitions(exiv2 INTERFACE VANTOREL_STATIC_EXIV2=0)
endif()
