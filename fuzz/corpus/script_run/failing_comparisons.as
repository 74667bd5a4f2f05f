int g_zero = 0;
Array<int> g_order = { 2, 4 };

class K
{
  int v;
  K() {}
  K(int x) { v = x; }
  bool opEquals(const K&in o) const { if (v == 3) { return (1 / g_zero) == 0; } return v == o.v; }
  int opCmp(const K&in o) const { K@ none; if (v >= 100) { return none.v; } return v - o.v; }
}

void main()
{
  Array<K> a = { K(1), K(3), K(2), K(100), K(3) };
  int found = a.find(K(2)) + a.find(K(3));
  Array<K> b = a;
  bool same = (a == b);
  a.sortAsc();
  a.sortDesc();
  Array<int> n = { 4, 5, 1, 3, 2 };
  n.sort(function(x, y) { if (x == 5) { return (1 / g_zero) == 0; } return x < y; });
  n.sort(function(x, y) { return g_order.find(x) < 0; }, 1, 3);
}
