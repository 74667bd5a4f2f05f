// The shape members that script bindings call directly, each with the exact parameter and result types of its script
// declaration. A by-value Vec2 where the script passes a reference (or the other way round) breaks a native call
// silently, so the signatures are pinned here, in the form the bindings take their member pointers.
#include <cstddef>
#include <type_traits>
#include "engine/geometry2d/Bezier.hpp"
#include "engine/geometry2d/Circle.hpp"
#include "engine/geometry2d/Ellipse.hpp"
#include "engine/geometry2d/Line.hpp"
#include "engine/geometry2d/LineString.hpp"
#include "engine/geometry2d/LineStyle.hpp"
#include "engine/geometry2d/Polygon.hpp"
#include "engine/geometry2d/Quad.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/geometry2d/RectF.hpp"
#include "engine/geometry2d/RoundRect.hpp"
#include "engine/geometry2d/Triangle.hpp"

using namespace vlk;

// The cast picks the overload with exactly these types, or fails to compile; only its type is looked at, so the check
// never evaluates a member pointer (comparing one with nullptr is not a constant expression under every compiler's
// sanitizer flags).
#define VLK_BINDS(Type, member, parameters, result) \
	static_assert(std::is_member_function_pointer_v<decltype(static_cast<result(Type::*) parameters>(&Type::member))>, \
		#Type "::" #member #parameters)

// The pair tests every shape forwards to ShapeMath.
#define VLK_BINDS_PAIR(Type, test, Other) VLK_BINDS(Type, test, (const Other&) const, bool)

// Covers the seven mouse queries, which take no argument and are const, for one shape. The last
// line has no semicolon because the place of use supplies it.
#define VLK_BINDS_MOUSE(Type) \
	VLK_BINDS(Type, leftClicked, () const, bool); \
	VLK_BINDS(Type, leftPressed, () const, bool); \
	VLK_BINDS(Type, leftReleased, () const, bool); \
	VLK_BINDS(Type, rightClicked, () const, bool); \
	VLK_BINDS(Type, rightPressed, () const, bool); \
	VLK_BINDS(Type, rightReleased, () const, bool); \
	VLK_BINDS(Type, mouseOver, () const, bool)

// These checks run while compiling, so a changed signature stops the build instead of failing a
// test. For this line the macro asks for a member of type Circle& (Circle::*)(double, double,
// double). The cast allows no conversion, so float parameters or a void result would not match.
VLK_BINDS(Circle, set, (double, double, double), Circle&);
// Circle takes its Vec2 by value in the setters and the move members, while Ellipse takes a const
// reference in the same places. The two differ in how the argument is passed, so a line copied
// from one class to the other must be adapted.
VLK_BINDS(Circle, set, (Vec2, double), Circle&);
VLK_BINDS(Circle, set, (const Circle&), Circle&);
VLK_BINDS(Circle, setCenter, (double, double), Circle&);
VLK_BINDS(Circle, setCenter, (Vec2), Circle&);
VLK_BINDS(Circle, setPos, (double, double), Circle&);
VLK_BINDS(Circle, setPos, (Vec2), Circle&);
VLK_BINDS(Circle, setR, (double), Circle&);
// The trailing const belongs to the parameter argument of the macro. The parentheses keep the
// commas of the list from splitting it, so the list and its qualifier arrive as one piece and are
// pasted behind the member pointer.
VLK_BINDS(Circle, movedBy, (double, double) const, Circle);
VLK_BINDS(Circle, movedBy, (Vec2) const, Circle);
// The moveBy forms change the circle and return it by reference, so calls can be chained. The
// movedBy forms above are const and return a new circle. The result type and the const tell the
// two families apart here.
VLK_BINDS(Circle, moveBy, (double, double), Circle&);
VLK_BINDS(Circle, moveBy, (Vec2), Circle&);
VLK_BINDS(Circle, stretched, (double) const, Circle);
// With a separate amount for each axis the result need not be a circle any more, so this overload
// returns an Ellipse, as the two-factor scaled does. The one-argument forms keep the type.
VLK_BINDS(Circle, stretched, (double, double) const, Ellipse);
VLK_BINDS(Circle, scaled, (double) const, Circle);
VLK_BINDS(Circle, scaled, (double, double) const, Ellipse);
VLK_BINDS(Circle, top, () const, Vec2);
VLK_BINDS(Circle, right, () const, Vec2);
VLK_BINDS(Circle, bottom, () const, Vec2);
VLK_BINDS(Circle, left, () const, Vec2);
VLK_BINDS(Circle, horizontalDiameter, () const, Line);
VLK_BINDS(Circle, verticalDiameter, () const, Line);
VLK_BINDS(Circle, area, () const, double);
VLK_BINDS(Circle, perimeter, () const, double);
VLK_BINDS(Circle, boundingRect, () const, RectF);
VLK_BINDS(Circle, getPointByAngle, (double) const, Vec2);
// The point count is a uint32 in all three polygon members. Changing it to size_t or int32 would
// no longer match the cast, even though ordinary C++ callers would still compile through a
// conversion.
VLK_BINDS(Circle, asPolygon, (uint32) const, Polygon);
VLK_BINDS(Circle, pieAsPolygon, (double, double, uint32) const, Polygon);
// Only types are compared. Four doubles in a row look alike to the cast, so exchanging the meaning
// of two of them in the header does not show up here and has to be carried over to the script
// declaration by hand.
VLK_BINDS(Circle, arcAsPolygon, (double, double, double, double, uint32) const, Polygon);
VLK_BINDS(Circle, lerp, (const Circle&, double) const, Circle);
VLK_BINDS(Circle, hash, () const, size_t);
// The pair macro fixes the form of a test: the other shape by const reference, a const member and
// a bool result. So Vec2 arrives by reference here, although the setters above take it by value.
VLK_BINDS_PAIR(Circle, intersects, Point);
VLK_BINDS_PAIR(Circle, intersects, Vec2);
VLK_BINDS_PAIR(Circle, intersects, Line);
VLK_BINDS_PAIR(Circle, intersects, Bezier2);
VLK_BINDS_PAIR(Circle, intersects, Bezier3);
VLK_BINDS_PAIR(Circle, intersects, Rect);
VLK_BINDS_PAIR(Circle, intersects, RectF);
VLK_BINDS_PAIR(Circle, intersects, Circle);
VLK_BINDS_PAIR(Circle, intersects, Ellipse);
VLK_BINDS_PAIR(Circle, intersects, Triangle);
VLK_BINDS_PAIR(Circle, intersects, Quad);
VLK_BINDS_PAIR(Circle, intersects, RoundRect);
VLK_BINDS_PAIR(Circle, intersects, Polygon);
VLK_BINDS_PAIR(Circle, intersects, LineString);
// The list for contains is shorter than the one for intersects: 11 shapes against 14, without the
// two Bezier types and RoundRect. Only pairs listed here are pinned, so a newly bound pair needs
// its own line.
VLK_BINDS_PAIR(Circle, contains, Point);
VLK_BINDS_PAIR(Circle, contains, Vec2);
VLK_BINDS_PAIR(Circle, contains, Line);
VLK_BINDS_PAIR(Circle, contains, Rect);
VLK_BINDS_PAIR(Circle, contains, RectF);
VLK_BINDS_PAIR(Circle, contains, Circle);
VLK_BINDS_PAIR(Circle, contains, Ellipse);
VLK_BINDS_PAIR(Circle, contains, Triangle);
VLK_BINDS_PAIR(Circle, contains, Quad);
VLK_BINDS_PAIR(Circle, contains, Polygon);
VLK_BINDS_PAIR(Circle, contains, LineString);
VLK_BINDS_MOUSE(Circle);
// The drawing members are const and return the circle by const reference, so several can be
// chained on a constant or temporary shape without copying it.
VLK_BINDS(Circle, draw, (const ColorF&) const, const Circle&);
VLK_BINDS(Circle, draw, (const ColorF&, const ColorF&) const, const Circle&);
// The four frame overloads take one or two widths followed by one or two colours. An overload that
// goes missing cannot be replaced by a neighbour, because the cast does not fill in default
// arguments: the full parameter list has to match.
VLK_BINDS(Circle, drawFrame, (double, const ColorF&) const, const Circle&);
VLK_BINDS(Circle, drawFrame, (double, const ColorF&, const ColorF&) const, const Circle&);
VLK_BINDS(Circle, drawFrame, (double, double, const ColorF&) const, const Circle&);
VLK_BINDS(Circle, drawFrame, (double, double, const ColorF&, const ColorF&) const, const Circle&);
VLK_BINDS(Circle, drawPie, (double, double, const ColorF&) const, const Circle&);
VLK_BINDS(Circle, drawPie, (double, double, const ColorF&, const ColorF&) const, const Circle&);
VLK_BINDS(Circle, drawArc, (double, double, double, double, const ColorF&) const, const Circle&);
VLK_BINDS(Circle, drawArc, (double, double, double, double, const ColorF&, const ColorF&) const, const Circle&);
// A LineStyle in front selects the styled arc; the four doubles and the colours that follow are
// the same as in the plain overloads above.
VLK_BINDS(Circle, drawArc, (const LineStyle&, double, double, double, double, const ColorF&) const, const Circle&);
VLK_BINDS(Circle, drawArc, (const LineStyle&, double, double, double, double, const ColorF&, const ColorF&) const,
	const Circle&);
// Here the Vec2 is a const reference, unlike in this class's setters. The form is chosen for each
// member, not for each class.
VLK_BINDS(Circle, drawShadow, (const Vec2&, double, double, const ColorF&) const, const Circle&);
// The call operator can be named like any other member, as &Circle::operator(), so it needs no
// macro of its own. It returns a new TexturedCircle by value instead of a reference to the circle.
VLK_BINDS(Circle, operator(), (const Texture&) const, TexturedCircle);
VLK_BINDS(Circle, operator(), (const TextureRegion&) const, TexturedCircle);

// Eight set overloads are pinned, and two of them take three arguments: a Vec2 followed by two
// doubles, and two doubles followed by a Vec2. The cast tells them apart by position, so each
// needs its own line.
VLK_BINDS(Ellipse, set, (double, double, double, double), Ellipse&);
VLK_BINDS(Ellipse, set, (const Vec2&, double), Ellipse&);
VLK_BINDS(Ellipse, set, (const Vec2&, double, double), Ellipse&);
VLK_BINDS(Ellipse, set, (double, double, const Vec2&), Ellipse&);
VLK_BINDS(Ellipse, set, (const Vec2&, const Vec2&), Ellipse&);
VLK_BINDS(Ellipse, set, (const Circle&), Ellipse&);
VLK_BINDS(Ellipse, set, (const RectF&), Ellipse&);
VLK_BINDS(Ellipse, set, (const Ellipse&), Ellipse&);
VLK_BINDS(Ellipse, setCenter, (double, double), Ellipse&);
// Vec2 comes by const reference throughout Ellipse, in the setters as well as in the move members.
VLK_BINDS(Ellipse, setCenter, (const Vec2&), Ellipse&);
VLK_BINDS(Ellipse, setPos, (double, double), Ellipse&);
VLK_BINDS(Ellipse, setPos, (const Vec2&), Ellipse&);
VLK_BINDS(Ellipse, setAxes, (double), Ellipse&);
VLK_BINDS(Ellipse, setAxes, (double, double), Ellipse&);
VLK_BINDS(Ellipse, setAxes, (const Vec2&), Ellipse&);
VLK_BINDS(Ellipse, movedBy, (double, double) const, Ellipse);
VLK_BINDS(Ellipse, movedBy, (const Vec2&) const, Ellipse);
VLK_BINDS(Ellipse, moveBy, (double, double), Ellipse&);
VLK_BINDS(Ellipse, moveBy, (const Vec2&), Ellipse&);
// Unlike in Circle, one amount and two amounts both give an Ellipse, so the result type does not
// depend on the overload.
VLK_BINDS(Ellipse, stretched, (double) const, Ellipse);
VLK_BINDS(Ellipse, stretched, (double, double) const, Ellipse);
VLK_BINDS(Ellipse, scaled, (double) const, Ellipse);
VLK_BINDS(Ellipse, scaled, (double, double) const, Ellipse);
VLK_BINDS(Ellipse, top, () const, Vec2);
VLK_BINDS(Ellipse, right, () const, Vec2);
VLK_BINDS(Ellipse, bottom, () const, Vec2);
VLK_BINDS(Ellipse, left, () const, Vec2);
VLK_BINDS(Ellipse, horizontalDiameter, () const, Line);
VLK_BINDS(Ellipse, verticalDiameter, () const, Line);
VLK_BINDS(Ellipse, area, () const, double);
VLK_BINDS(Ellipse, boundingCircle, () const, Circle);
VLK_BINDS(Ellipse, boundingRect, () const, RectF);
VLK_BINDS(Ellipse, asPolygon, (uint32) const, Polygon);
VLK_BINDS(Ellipse, lerp, (const Ellipse&, double) const, Ellipse);
VLK_BINDS(Ellipse, hash, () const, size_t);
VLK_BINDS_PAIR(Ellipse, intersects, Point);
VLK_BINDS_PAIR(Ellipse, intersects, Vec2);
VLK_BINDS_PAIR(Ellipse, intersects, Line);
VLK_BINDS_PAIR(Ellipse, intersects, Bezier2);
VLK_BINDS_PAIR(Ellipse, intersects, Bezier3);
VLK_BINDS_PAIR(Ellipse, intersects, Rect);
VLK_BINDS_PAIR(Ellipse, intersects, RectF);
VLK_BINDS_PAIR(Ellipse, intersects, Circle);
VLK_BINDS_PAIR(Ellipse, intersects, Ellipse);
VLK_BINDS_PAIR(Ellipse, intersects, Triangle);
VLK_BINDS_PAIR(Ellipse, intersects, Quad);
VLK_BINDS_PAIR(Ellipse, intersects, RoundRect);
VLK_BINDS_PAIR(Ellipse, intersects, Polygon);
VLK_BINDS_PAIR(Ellipse, intersects, LineString);
// Nine shapes are listed for contains, against 14 for intersects. Polygon and LineString, which
// Circle has in its list, are not among them.
VLK_BINDS_PAIR(Ellipse, contains, Point);
VLK_BINDS_PAIR(Ellipse, contains, Vec2);
VLK_BINDS_PAIR(Ellipse, contains, Line);
VLK_BINDS_PAIR(Ellipse, contains, Rect);
VLK_BINDS_PAIR(Ellipse, contains, RectF);
VLK_BINDS_PAIR(Ellipse, contains, Circle);
VLK_BINDS_PAIR(Ellipse, contains, Ellipse);
VLK_BINDS_PAIR(Ellipse, contains, Triangle);
VLK_BINDS_PAIR(Ellipse, contains, Quad);
VLK_BINDS_MOUSE(Ellipse);
VLK_BINDS(Ellipse, draw, (const ColorF&) const, const Ellipse&);
VLK_BINDS(Ellipse, draw, (const ColorF&, const ColorF&) const, const Ellipse&);
VLK_BINDS(Ellipse, drawFrame, (double, const ColorF&) const, const Ellipse&);
VLK_BINDS(Ellipse, drawFrame, (double, double, const ColorF&) const, const Ellipse&);

// The six doubles are three points of two coordinates each. The overload below takes the same
// points as const references, whereas the members that move, rotate or scale a triangle take Vec2
// by value, so both forms occur within this one class.
VLK_BINDS(Triangle, set, (double, double, double, double, double, double), Triangle&);
VLK_BINDS(Triangle, set, (const Vec2&, const Vec2&, const Vec2&), Triangle&);
VLK_BINDS(Triangle, set, (const Triangle&), Triangle&);
VLK_BINDS(Triangle, movedBy, (double, double) const, Triangle);
VLK_BINDS(Triangle, movedBy, (Vec2) const, Triangle);
VLK_BINDS(Triangle, moveBy, (double, double), Triangle&);
VLK_BINDS(Triangle, moveBy, (Vec2), Triangle&);
VLK_BINDS(Triangle, setCentroid, (double, double), Triangle&);
VLK_BINDS(Triangle, setCentroid, (Vec2), Triangle&);
VLK_BINDS(Triangle, centroid, () const, Vec2);
VLK_BINDS(Triangle, stretched, (double) const, Triangle);
VLK_BINDS(Triangle, rotated, (double) const, Triangle);
VLK_BINDS(Triangle, rotatedAt, (double, double, double) const, Triangle);
VLK_BINDS(Triangle, rotatedAt, (Vec2, double) const, Triangle);
VLK_BINDS(Triangle, scaled, (double) const, Triangle);
VLK_BINDS(Triangle, scaled, (double, double) const, Triangle);
VLK_BINDS(Triangle, scaled, (Vec2) const, Triangle);
// The scale forms change the triangle in place and return it; the scaled forms above leave it
// alone and return a new one. The same split holds for scaleAt and scaledAt, which take a point by
// value before the factors.
VLK_BINDS(Triangle, scale, (double), Triangle&);
VLK_BINDS(Triangle, scale, (double, double), Triangle&);
VLK_BINDS(Triangle, scale, (Vec2), Triangle&);
VLK_BINDS(Triangle, scaledAt, (Vec2, double) const, Triangle);
VLK_BINDS(Triangle, scaledAt, (Vec2, double, double) const, Triangle);
VLK_BINDS(Triangle, scaledAt, (Vec2, Vec2) const, Triangle);
VLK_BINDS(Triangle, scaleAt, (Vec2, double), Triangle&);
VLK_BINDS(Triangle, scaleAt, (Vec2, double, double), Triangle&);
VLK_BINDS(Triangle, scaleAt, (Vec2, Vec2), Triangle&);
// Two overloads of p differ only in const. The first gives a reference through which a corner can
// be changed, the second a read-only reference, and point below returns a copy. The references
// lead into the triangle itself and must not outlive it.
VLK_BINDS(Triangle, p, (size_t), Vec2&);
VLK_BINDS(Triangle, p, (size_t) const, const Vec2&);
VLK_BINDS(Triangle, point, (size_t) const, Vec2);
VLK_BINDS(Triangle, side, (size_t) const, Line);
VLK_BINDS(Triangle, area, () const, double);
VLK_BINDS(Triangle, perimeter, () const, double);
VLK_BINDS(Triangle, boundingRect, () const, RectF);
VLK_BINDS(Triangle, getInscribedCircle, () const, Circle);
VLK_BINDS(Triangle, calculateBuffer, (double) const, Polygon);
VLK_BINDS(Triangle, calculateRoundBuffer, (double) const, Polygon);
// The script's bool reaches CloseRing, a trivially copyable one-bool value.
VLK_BINDS(Triangle, outline, (CloseRing) const, LineString);
// This overload takes two doubles where the one above takes a CloseRing, so the number of
// arguments decides between them.
VLK_BINDS(Triangle, outline, (double, double) const, LineString);
VLK_BINDS(Triangle, asPolygon, () const, Polygon);
VLK_BINDS(Triangle, lerp, (const Triangle&, double) const, Triangle);
VLK_BINDS(Triangle, hash, () const, size_t);
// Thirteen shapes are listed, with Bezier2 but without Bezier3. Quad has the same thirteen.
VLK_BINDS_PAIR(Triangle, intersects, Point);
VLK_BINDS_PAIR(Triangle, intersects, Vec2);
VLK_BINDS_PAIR(Triangle, intersects, Line);
VLK_BINDS_PAIR(Triangle, intersects, Bezier2);
VLK_BINDS_PAIR(Triangle, intersects, Rect);
VLK_BINDS_PAIR(Triangle, intersects, RectF);
VLK_BINDS_PAIR(Triangle, intersects, Circle);
VLK_BINDS_PAIR(Triangle, intersects, Ellipse);
VLK_BINDS_PAIR(Triangle, intersects, Triangle);
VLK_BINDS_PAIR(Triangle, intersects, Quad);
VLK_BINDS_PAIR(Triangle, intersects, RoundRect);
VLK_BINDS_PAIR(Triangle, intersects, Polygon);
VLK_BINDS_PAIR(Triangle, intersects, LineString);
// Of the round shapes none is listed for contains here: the seven entries are points, lines,
// rectangles, triangles and quads.
VLK_BINDS_PAIR(Triangle, contains, Point);
VLK_BINDS_PAIR(Triangle, contains, Vec2);
VLK_BINDS_PAIR(Triangle, contains, Line);
VLK_BINDS_PAIR(Triangle, contains, Rect);
VLK_BINDS_PAIR(Triangle, contains, RectF);
VLK_BINDS_PAIR(Triangle, contains, Triangle);
VLK_BINDS_PAIR(Triangle, contains, Quad);
VLK_BINDS_MOUSE(Triangle);
VLK_BINDS(Triangle, draw, (const ColorF&) const, const Triangle&);
// The second overload takes three colours, as many as the triangle has corners. Quad has four in
// the same place.
VLK_BINDS(Triangle, draw, (const ColorF&, const ColorF&, const ColorF&) const, const Triangle&);
VLK_BINDS(Triangle, drawFrame, (double, const ColorF&) const, const Triangle&);
VLK_BINDS(Triangle, drawFrame, (double, double, const ColorF&) const, const Triangle&);

// Eight doubles make four points, in line with the four references of the next overload. As in
// Triangle, set takes references while the transforms take Vec2 by value.
VLK_BINDS(Quad, set, (double, double, double, double, double, double, double, double), Quad&);
VLK_BINDS(Quad, set, (const Vec2&, const Vec2&, const Vec2&, const Vec2&), Quad&);
VLK_BINDS(Quad, set, (const Quad&), Quad&);
VLK_BINDS(Quad, movedBy, (double, double) const, Quad);
VLK_BINDS(Quad, movedBy, (Vec2) const, Quad);
VLK_BINDS(Quad, moveBy, (double, double), Quad&);
VLK_BINDS(Quad, moveBy, (Vec2), Quad&);
VLK_BINDS(Quad, stretched, (double) const, Quad);
VLK_BINDS(Quad, rotatedAt, (double, double, double) const, Quad);
VLK_BINDS(Quad, rotatedAt, (Vec2, double) const, Quad);
VLK_BINDS(Quad, scaled, (double) const, Quad);
VLK_BINDS(Quad, scaled, (double, double) const, Quad);
VLK_BINDS(Quad, scaled, (Vec2) const, Quad);
VLK_BINDS(Quad, scale, (double), Quad&);
VLK_BINDS(Quad, scale, (double, double), Quad&);
VLK_BINDS(Quad, scale, (Vec2), Quad&);
VLK_BINDS(Quad, scaledAt, (Vec2, double) const, Quad);
VLK_BINDS(Quad, scaledAt, (Vec2, double, double) const, Quad);
VLK_BINDS(Quad, scaledAt, (Vec2, Vec2) const, Quad);
VLK_BINDS(Quad, scaleAt, (Vec2, double), Quad&);
VLK_BINDS(Quad, scaleAt, (Vec2, double, double), Quad&);
VLK_BINDS(Quad, scaleAt, (Vec2, Vec2), Quad&);
VLK_BINDS(Quad, p, (size_t), Vec2&);
VLK_BINDS(Quad, p, (size_t) const, const Vec2&);
VLK_BINDS(Quad, point, (size_t) const, Vec2);
VLK_BINDS(Quad, side, (size_t) const, Line);
// The part is returned by value, so changing it does not change the quad. The same goes for side
// and point above, whereas the first p overload gives access to the corner itself.
VLK_BINDS(Quad, triangle, (size_t) const, Triangle);
VLK_BINDS(Quad, area, () const, double);
VLK_BINDS(Quad, perimeter, () const, double);
VLK_BINDS(Quad, boundingRect, () const, RectF);
VLK_BINDS(Quad, calculateBuffer, (double) const, Polygon);
VLK_BINDS(Quad, calculateRoundBuffer, (double) const, Polygon);
VLK_BINDS(Quad, outline, (CloseRing) const, LineString);
VLK_BINDS(Quad, outline, (double, double) const, LineString);
VLK_BINDS(Quad, asPolygon, () const, Polygon);
VLK_BINDS(Quad, lerp, (const Quad&, double) const, Quad);
VLK_BINDS(Quad, hash, () const, size_t);
VLK_BINDS_PAIR(Quad, intersects, Point);
VLK_BINDS_PAIR(Quad, intersects, Vec2);
VLK_BINDS_PAIR(Quad, intersects, Line);
VLK_BINDS_PAIR(Quad, intersects, Bezier2);
VLK_BINDS_PAIR(Quad, intersects, Rect);
VLK_BINDS_PAIR(Quad, intersects, RectF);
VLK_BINDS_PAIR(Quad, intersects, Circle);
VLK_BINDS_PAIR(Quad, intersects, Ellipse);
VLK_BINDS_PAIR(Quad, intersects, Triangle);
VLK_BINDS_PAIR(Quad, intersects, Quad);
VLK_BINDS_PAIR(Quad, intersects, RoundRect);
VLK_BINDS_PAIR(Quad, intersects, Polygon);
VLK_BINDS_PAIR(Quad, intersects, LineString);
VLK_BINDS_PAIR(Quad, contains, Point);
VLK_BINDS_PAIR(Quad, contains, Vec2);
VLK_BINDS_PAIR(Quad, contains, Line);
VLK_BINDS_PAIR(Quad, contains, Rect);
VLK_BINDS_PAIR(Quad, contains, RectF);
VLK_BINDS_PAIR(Quad, contains, Triangle);
VLK_BINDS_PAIR(Quad, contains, Quad);
VLK_BINDS_MOUSE(Quad);
VLK_BINDS(Quad, draw, (const ColorF&) const, const Quad&);
VLK_BINDS(Quad, draw, (const ColorF&, const ColorF&, const ColorF&, const ColorF&) const, const Quad&);
VLK_BINDS(Quad, drawFrame, (double, const ColorF&) const, const Quad&);
VLK_BINDS(Quad, drawFrame, (double, double, const ColorF&) const, const Quad&);
// The two operators differ only in taking a whole Texture or a TextureRegion, and both return a
// TexturedQuad by value.
VLK_BINDS(Quad, operator(), (const Texture&) const, TexturedQuad);
VLK_BINDS(Quad, operator(), (const TextureRegion&) const, TexturedQuad);

// The five doubles correspond in number to the fields x, y, w, h and r, whose offsets are checked
// at the end. The mixed overloads replace one or both pairs of doubles with a Vec2, passed by
// const reference.
VLK_BINDS(RoundRect, set, (double, double, double, double, double), RoundRect&);
VLK_BINDS(RoundRect, set, (const Vec2&, double, double, double), RoundRect&);
VLK_BINDS(RoundRect, set, (double, double, const Vec2&, double), RoundRect&);
VLK_BINDS(RoundRect, set, (const Vec2&, const Vec2&, double), RoundRect&);
VLK_BINDS(RoundRect, set, (const RectF&, double), RoundRect&);
VLK_BINDS(RoundRect, set, (const RoundRect&), RoundRect&);
VLK_BINDS(RoundRect, setPos, (double, double), RoundRect&);
// The single-purpose setters take Vec2 by value, unlike the set overloads above. The two groups
// must not be made alike without changing the script declarations with them.
VLK_BINDS(RoundRect, setPos, (Vec2), RoundRect&);
VLK_BINDS(RoundRect, setCenter, (double, double), RoundRect&);
VLK_BINDS(RoundRect, setCenter, (Vec2), RoundRect&);
VLK_BINDS(RoundRect, setSize, (double, double), RoundRect&);
VLK_BINDS(RoundRect, setSize, (Vec2), RoundRect&);
VLK_BINDS(RoundRect, movedBy, (double, double) const, RoundRect);
VLK_BINDS(RoundRect, movedBy, (Vec2) const, RoundRect);
VLK_BINDS(RoundRect, moveBy, (double, double), RoundRect&);
VLK_BINDS(RoundRect, moveBy, (Vec2), RoundRect&);
VLK_BINDS(RoundRect, stretched, (double) const, RoundRect);
VLK_BINDS(RoundRect, stretched, (double, double) const, RoundRect);
VLK_BINDS(RoundRect, stretched, (Vec2) const, RoundRect);
// Four separate amounts are accepted besides one, two and a Vec2. Four doubles look alike to the
// cast, so their order is not checked here.
VLK_BINDS(RoundRect, stretched, (double, double, double, double) const, RoundRect);
VLK_BINDS(RoundRect, topCenter, () const, Vec2);
VLK_BINDS(RoundRect, rightCenter, () const, Vec2);
VLK_BINDS(RoundRect, bottomCenter, () const, Vec2);
VLK_BINDS(RoundRect, leftCenter, () const, Vec2);
VLK_BINDS(RoundRect, center, () const, Vec2);
VLK_BINDS(RoundRect, area, () const, double);
VLK_BINDS(RoundRect, perimeter, () const, double);
VLK_BINDS(RoundRect, asPolygon, (uint32) const, Polygon);
VLK_BINDS(RoundRect, lerp, (const RoundRect&, double) const, RoundRect);
VLK_BINDS(RoundRect, hash, () const, size_t);
// Twelve shapes are listed, without either Bezier type, and no contains pair is pinned for
// RoundRect.
VLK_BINDS_PAIR(RoundRect, intersects, Point);
VLK_BINDS_PAIR(RoundRect, intersects, Vec2);
VLK_BINDS_PAIR(RoundRect, intersects, Line);
VLK_BINDS_PAIR(RoundRect, intersects, Rect);
VLK_BINDS_PAIR(RoundRect, intersects, RectF);
VLK_BINDS_PAIR(RoundRect, intersects, Circle);
VLK_BINDS_PAIR(RoundRect, intersects, Ellipse);
VLK_BINDS_PAIR(RoundRect, intersects, Triangle);
VLK_BINDS_PAIR(RoundRect, intersects, Quad);
VLK_BINDS_PAIR(RoundRect, intersects, RoundRect);
VLK_BINDS_PAIR(RoundRect, intersects, Polygon);
VLK_BINDS_PAIR(RoundRect, intersects, LineString);
VLK_BINDS_MOUSE(RoundRect);
VLK_BINDS(RoundRect, draw, (const ColorF&) const, const RoundRect&);
VLK_BINDS(RoundRect, drawFrame, (double, const ColorF&) const, const RoundRect&);
VLK_BINDS(RoundRect, drawFrame, (double, double, const ColorF&) const, const RoundRect&);
// The bool at the end has no counterpart in Circle's drawShadow. A default argument in C++ would
// not shorten the member's type, so a native call has to supply all five arguments.
VLK_BINDS(RoundRect, drawShadow, (const Vec2&, double, double, const ColorF&, bool) const, const RoundRect&);
VLK_BINDS(RoundRect, operator(), (const Texture&) const, TexturedRoundRect);
VLK_BINDS(RoundRect, operator(), (const TextureRegion&) const, TexturedRoundRect);

// Both members are const and return a new set of parameters by value, so the object they are
// called on stays as it was.
VLK_BINDS(LineStyleParameters, operator(), (double) const, LineStyleParameters);
VLK_BINDS(LineStyleParameters, offset, (double) const, LineStyleParameters);
// The five queries belong to LineStyle, while the two members above belong to LineStyleParameters.
// The types share a layout but not their members.
VLK_BINDS(LineStyle, hasSquareCap, () const, bool);
VLK_BINDS(LineStyle, hasRoundCap, () const, bool);
VLK_BINDS(LineStyle, hasNoCap, () const, bool);
VLK_BINDS(LineStyle, hasSquareDot, () const, bool);
VLK_BINDS(LineStyle, hasRoundDot, () const, bool);

#undef VLK_BINDS_MOUSE
#undef VLK_BINDS_PAIR
#undef VLK_BINDS

// The byte sizes the bindings register.
static_assert(sizeof(Circle) == 24);
// The sizes follow from fields of eight bytes: four doubles give 32 here, three points of 16 bytes
// give 48 for Triangle, four give 64 for Quad, and five doubles give 40 for RoundRect. An added
// field or a virtual function would change them and stop the build.
static_assert(sizeof(Ellipse) == 32);
static_assert(sizeof(Triangle) == 48);
static_assert(sizeof(Quad) == 64);
static_assert(sizeof(RoundRect) == 40);
// The fields end after byte 11, so they take up 12 bytes. The alignment of 8 rounds this up to 16,
// which leaves four bytes of padding at the end.
static_assert(sizeof(LineStyleParameters) == 16);
static_assert(sizeof(LineStyle) == 16);

// The field offsets the bindings register as properties, the overlapping views included.
static_assert((offsetof(Circle, x) == 0) && (offsetof(Circle, y) == 8) && (offsetof(Circle, r) == 16));
// The centre starts at the same byte as x, so it is a second view of x and y and not a separate
// copy. A write through one view changes what the other shows.
static_assert(offsetof(Circle, center) == 0);
static_assert((offsetof(Ellipse, x) == 0) && (offsetof(Ellipse, y) == 8) && (offsetof(Ellipse, center) == 0));
static_assert((offsetof(Ellipse, a) == 16) && (offsetof(Ellipse, b) == 24));
// Each corner takes 16 bytes and they follow one another without gaps, so p1 starts at 16 and p2
// at 32.
static_assert((offsetof(Triangle, p0) == 0) && (offsetof(Triangle, p1) == 16) && (offsetof(Triangle, p2) == 32));
static_assert((offsetof(Quad, p0) == 0) && (offsetof(Quad, p1) == 16) && (offsetof(Quad, p2) == 32));
static_assert(offsetof(Quad, p3) == 48);
static_assert((offsetof(RoundRect, x) == 0) && (offsetof(RoundRect, y) == 8) && (offsetof(RoundRect, w) == 16));
// The rect view starts at byte 0 and covers x, y, w and h, four doubles or 32 bytes. The radius
// comes straight after it, at 32, and therefore stays outside the view.
static_assert((offsetof(RoundRect, h) == 24) && (offsetof(RoundRect, r) == 32) && (offsetof(RoundRect, rect) == 0));

// One layout for both line-style types, so a conversion is a field-by-field copy.
static_assert((offsetof(LineStyleParameters, dotOffset) == 0) && (offsetof(LineStyleParameters, hasCap) == 8));
// The four flags take one byte each, at 8 to 11. Inserting or reordering a flag moves the others,
// and the same change is then needed in LineStyle, whose offsets are checked below against the
// same numbers.
static_assert((offsetof(LineStyleParameters, isRound) == 9) && (offsetof(LineStyleParameters, isDotted) == 10));
static_assert(offsetof(LineStyleParameters, hasAlignedDot) == 11);
static_assert((offsetof(LineStyle, dotOffset) == 0) && (offsetof(LineStyle, hasCap) == 8));
static_assert((offsetof(LineStyle, isRound) == 9) && (offsetof(LineStyle, isDotted) == 10));
static_assert(offsetof(LineStyle, hasAlignedDot) == 11);
