double f()
{
  return 0x1p3;
}
