const double c = 0.75;
double g = 1.7976931348623157e308;
namespace N { const float v = 0.6f; }
class K { double v = 2.2250738585072014e-308; double m(double x = 4.9406564584124654e-324) { return x; } }
int pick(int n) { switch (n) { case int(2.9999999999999999): return 3; } return 0; }
double glued() { return.6; }
void f() { double a = 0.6 + 1e23 * .01; undefinedName = 1; }
