orvenka_add_test(test_about_box SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_about_box.cpp LIBS orvenka_ui)
