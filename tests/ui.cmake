trilvano_add_test(test_ui GUI
  SOURCES ui/teste_janela.h ui/teste_janela.cpp ui/test_layout.cpp ui/test_map_drawing.cpp ui/test_pheromone_view.cpp
  LIBS trilvano_ui Qt6::Test)
trilvano_add_test(test_rasterizer GUI
  SOURCES ui/test_rasterizer.cpp
  LIBS trilvano_ui Qt6::Test)
