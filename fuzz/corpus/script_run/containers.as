void main()
{
  Array<int> a = { 3, 1, 2 };
  a.sortDesc();
  a.push_back(a[0] + a.size());
  String s = "abc";
  s.insert(1, "x");
  s.insert(40, "y");
}
