void main()
{
  Image img(64, 48, Palette::White);
  Circle(20, 20, 10).overwrite(img, Color(255, 0, 0));
  img = img.mirrored().rotated90();
  Image big(100000, 100000);
  Array<double> d(1000000, 0.5);
  for (uint i = 0; i < d.size(); ++i) d[i] = d[i] * 1.0000001;
}
