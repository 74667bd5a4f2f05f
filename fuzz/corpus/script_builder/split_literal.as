double f()
{
  return 1.
5;
}
