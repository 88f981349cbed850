# The ping and link test dialogs over the real network runtime, against an
# emulated device that pings and reports its link as configured.
add_executable(test_e2e_ping_link_dialogs ping_link_dialogs_lab_test.cpp)
vantor_warnings(test_e2e_ping_link_dialogs)
target_include_directories(test_e2e_ping_link_dialogs PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(test_e2e_ping_link_dialogs PRIVATE
  vantor_dialogs vantor_net vantor_lab vantor_widget_gtest_main Qt6::Test GTest::gtest)
target_compile_definitions(test_e2e_ping_link_dialogs PRIVATE VANTOR_SIM_PATH="$<TARGET_FILE:vantor-sim>")
add_dependencies(test_e2e_ping_link_dialogs vantor-sim)

vantor_lab_test(NAME e2e_ping_link_dialogs
  COMMAND test_e2e_ping_link_dialogs DEVICES 1 LABELS e2e dialogs)
