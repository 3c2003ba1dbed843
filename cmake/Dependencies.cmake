# Third-party libraries. `scripts/setup` installs them.

find_package(Threads REQUIRED)
find_package(tl-expected REQUIRED)
find_package(cereal REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(OpenCL REQUIRED)
find_package(GTest REQUIRED)

# Debian ships OpenCV's CMake package only with the whole suite, and we need three modules of it.
find_path(OPENCV_INCLUDE_DIR opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
add_library(opencv INTERFACE IMPORTED)
target_include_directories(opencv INTERFACE "${OPENCV_INCLUDE_DIR}")
foreach(module imgcodecs imgproc core)
  find_library(OPENCV_${module}_LIBRARY opencv_${module} REQUIRED)
  target_link_libraries(opencv INTERFACE "${OPENCV_${module}_LIBRARY}")
endforeach()

# Small fixed-size matrices need none of Armadillo's numerical back ends.
find_path(ARMADILLO_INCLUDE_DIR armadillo REQUIRED)
add_library(armadillo INTERFACE IMPORTED)
target_include_directories(armadillo INTERFACE "${ARMADILLO_INCLUDE_DIR}")
foreach(feature WRAPPER BLAS LAPACK ARPACK SUPERLU HDF5 OPENMP)
  target_compile_definitions(armadillo INTERFACE ARMA_DONT_USE_${feature})
endforeach()
