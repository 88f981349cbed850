# The desktop application against emulated devices in the lab.
add_executable(test_e2e_app app_lab_test.cpp)
vantor_warnings(test_e2e_app)
target_include_directories(test_e2e_app PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(test_e2e_app PRIVATE vantor_app_core vantor_lab vantor_widget_gtest_main Qt6::Test GTest::gtest)
target_compile_definitions(test_e2e_app PRIVATE VANTOR_SIM_PATH="$<TARGET_FILE:vantor-sim>"
                                                VANTOR_APP_PATH="$<TARGET_FILE:vantor>")
add_dependencies(test_e2e_app vantor-sim vantor)

vantor_lab_test(NAME e2e_app_lists COMMAND test_e2e_app --gtest_filter=AppInLab.TheApplicationLists*
  DEVICES 2 SEGMENTS 2 LABELS e2e app)
vantor_lab_test(NAME e2e_app_new_address COMMAND test_e2e_app --gtest_filter=AppInLab.ANewAddress*
  DEVICES 1 LABELS e2e app)
vantor_lab_test(NAME e2e_app_second_start COMMAND test_e2e_app --gtest_filter=AppInLab.ASecondStart*
  DEVICES 1 LABELS e2e app)
