# Every library the project uses, found once. Each target links only what it uses.
find_package(Qt6 6.4 REQUIRED COMPONENTS
  Core Gui Widgets Network WebSockets Svg SvgWidgets DBus Concurrent
  Pdf PdfWidgets NetworkAuth HttpServer Test)
find_package(QCoro6 0.8 REQUIRED COMPONENTS Core Network WebSockets DBus)
# QTest names each program's own folders in macros (for QFINDTESTDATA, which no test uses); they would
# make every test program's precompiled header its own instead of one for all (PrecompiledHeaders.cmake).
get_target_property(VELMORA_QTEST_DEFINITIONS Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER VELMORA_QTEST_DEFINITIONS EXCLUDE REGEX "^QT_TESTCASE_")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${VELMORA_QTEST_DEFINITIONS}")
find_package(Qt6Keychain REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(SQLite3 REQUIRED)
# JSON text parsed at disk speed; its document is turned into nlohmann values (core/utils/json_parse.cpp).
find_package(simdjson REQUIRED)
find_package(ZLIB REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)

pkg_check_modules(md4c REQUIRED IMPORTED_TARGET md4c)
pkg_check_modules(gumbo REQUIRED IMPORTED_TARGET gumbo)

# libphonenumber ships neither a CMake package nor a pkg-config file on Debian.
find_path(PHONENUMBER_INCLUDE_DIR phonenumbers/phonenumberutil.h REQUIRED)
find_library(PHONENUMBER_LIBRARY NAMES phonenumber REQUIRED)
add_library(velmora::phonenumber UNKNOWN IMPORTED)
set_target_properties(velmora::phonenumber PROPERTIES
  IMPORTED_LOCATION ${PHONENUMBER_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${PHONENUMBER_INCLUDE_DIR})

# ICU's locale data for the compact number style ("1.2K", "1,2 k").
find_package(ICU REQUIRED COMPONENTS i18n uc)

qcoro_enable_coroutines()
