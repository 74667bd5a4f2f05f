void main()
{
  int i = 0;
  while (true) { ++i; }
}
