void main()
{
  System::Sleep(30000);
  System::Sleep(SecondsF(30));
}
