// Built without line cues: the destructor gives the build its abort points, and the last one meets the limit.
class Node
{
  Node@ next;
  int v;
  Node(int x) { v = x; }
  ~Node() { int n = 0; while (v > 5 && n < 10000000) { ++n; } }
}

int depth(Node@ n) { return n is null ? 0 : 1 + depth(n.next); }

void main()
{
  Array<Node@> a;
  for (int i = 0; i < 5; ++i) { a.push_back(Node(i)); }
  { Node t(1); }
  Node@ h = Node(2);
  @h.next = Node(3);
  int d = depth(h) + a.size();
  @h = null;
  a.resize(0);
  { Node slow(9); }
  d += 1;
}
