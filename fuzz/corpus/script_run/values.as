void main()
{
  Vec2 v(0.75, 1e23);
  v = v.normalized() * 0.6;
  const Color c(10, 20, 30);
  ColorF f = c;
  const Rect r(1, 2, 30, 40);
  const Circle ci(v, 10.5);
  Polygon p = ci.asPolygon(12);
  double area = p.area() + r.area() + Math::Sqrt(2.0) + Random(0.0, 1.0);
  const Quad q(RectF(0, 0, 10, 20));
  q.point(int(area) % 7);
}
