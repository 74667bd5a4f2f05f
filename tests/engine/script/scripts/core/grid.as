// Grid<T>: construction, cells by column and row, resizing, filling, and the failures a script can catch.
#include "support.inc"

class Item
{
	int value;
	Item() { value = -1; }
	Item(int v) { value = v; }
}

Grid<int>@ g_grid;

void test_construction_and_cells()
{
	Grid<int> g(3, 2);
	Test::AssertEq(g.width(), 3);
	Test::AssertEq(g.height(), 2);
	Test::AssertEq(g[2, 1], 0);
	g[2, 1] = 7;
	Test::AssertEq(g[2, 1], 7);
	Grid<int> listed = { { 1, 2, 3 }, { 4, 5, 6 } };
	Test::AssertEq(listed.width(), 3);
	Test::AssertEq(listed.height(), 2);
	Test::AssertEq(listed[0, 1], 4);
	Test::AssertEq(listed[2, 0], 3);
	Grid<int> filled(2, 3, 9);
	Test::AssertEq(filled[1, 2], 9);
	Grid<int> empty;
	Test::AssertEq(empty.width(), 0);
	Test::AssertEq(empty.height(), 0);
	Grid<int8> bytes = { { 1, 2, 3 }, { 4, 5, 6 } };
	Test::AssertEq(bytes[2, 1], 6);
	Grid<double> reals = { { 0.5 }, { 1.5 } };
	Test::AssertEq(reals[0, 1], 1.5);
	Grid<String> texts = { { "a", "b" }, { "c", "d" } };
	Test::Assert(texts[1, 1] == "d");
	Grid<Item> items(2, 1);
	Test::AssertEq(items[1, 0].value, -1);
	Grid<Item@> handles = { { Item(1), null } };
	Test::AssertEq(handles[0, 0].value, 1);
	Test::Assert(handles[1, 0] is null);
	Grid<Array<int>> arrays = { { { 1, 2 } } };
	ExpectArray(arrays[0, 0], "{1, 2}");
}

void test_cells_outside_raise()
{
	@g_grid = Grid<int>(3, 2);
	ExpectRaised(function() { int x = g_grid[3, 0]; }, "Index out of bounds");
	ExpectRaised(function() { int x = g_grid[0, 2]; }, "Index out of bounds");
	ExpectRaised(function() { g_grid[0xFFFFFFFF, 0xFFFFFFFF] = 1; }, "Index out of bounds");
}

void test_resize_keeps_the_top_left()
{
	Grid<int> g = { { 1, 2, 3 }, { 4, 5, 6 } };
	g.resize(2, 3);
	Test::AssertEq(g.width(), 2);
	Test::AssertEq(g.height(), 3);
	Test::AssertEq(g[0, 0], 1);
	Test::AssertEq(g[1, 0], 2);
	Test::AssertEq(g[0, 1], 4);
	Test::AssertEq(g[1, 1], 5);
	// New cells hold zero.
	Test::AssertEq(g[0, 2], 0);
	Test::AssertEq(g[1, 2], 0);
	Grid<String> texts = { { "a", "b" } };
	texts.resize(3, 1);
	Test::Assert(texts[1, 0] == "b" && texts[2, 0] == "");
	Grid<Item@> handles = { { Item(4) } };
	handles.resize(1, 2);
	Test::AssertEq(handles[0, 0].value, 4);
	Test::Assert(handles[0, 1] is null);
	g.resize(0, 0);
	Test::AssertEq(g.width(), 0);
}

void test_too_large_grids_are_refused()
{
	ExpectRaised(function() { Grid<int> g(65536, 65536); }, "Too large grid size");
	@g_grid = Grid<int>(2, 2, 5);
	ExpectRaised(function() { g_grid.resize(65536, 65536); }, "Too large grid size");
	Test::AssertEq(g_grid.width(), 2);
	Test::AssertEq(g_grid[1, 1], 5);
	ExpectRaised(function() { Grid<Item@> g(0x10000000, 2); }, "Too large grid size");
}

void test_fill()
{
	Grid<int> g(3, 3);
	g.fill(4);
	Test::AssertEq(g[2, 2], 4);
	g.fill(g[0, 0] + 1);
	Test::AssertEq(g[1, 1], 5);
	Grid<String> texts(2, 2);
	texts.fill("x");
	Test::Assert(texts[1, 1] == "x");
	texts.fill(texts[0, 0]);
	Test::Assert(texts[0, 1] == "x");
	Item@ shared = Item(8);
	Grid<Item@> handles(2, 2);
	handles.fill(shared);
	Test::Assert(handles[1, 1] is shared);
}
