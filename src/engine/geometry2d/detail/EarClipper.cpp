// Ear clipping with holes, the method of Mapbox's earcut: each hole is joined to the outer ring by a bridge from its
// leftmost point (Eberly's hole elimination), then ears are cut from the one doubly linked ring that results. The
// Polygon constructor and the OBJ reader's faces call EarClip. Any ring ends, even one that crosses itself, repeats
// points or holds NaN: the clipper then gives the triangles it found. Indices are 16-bit; the caller keeps within them.
#include "engine/geometry2d/detail/EarClipper.hpp"
#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

namespace vlk::detail
{
	namespace
	{
		/// A vertex of a ring in the doubly linked contour; bridge vertices are copies that keep the original index.
		struct Node
		{
			uint32 index = 0;

			double x = 0.0;

			double y = 0.0;

			Node* prev = nullptr;

			Node* next = nullptr;

			/// Morton code of the position, and the neighbours in z order.
			uint32 z = 0;

			Node* prevZ = nullptr;

			Node* nextZ = nullptr;

			/// A lone point (hole of one vertex) that must not be filtered away.
			bool steiner = false;
		};

		/// Above this many points, ears are tested through the z-order index.
		constexpr size_t HashingThreshold = 80;

		/// Splits nest at most this deep; only rings that cross themselves split repeatedly.
		constexpr int MaxSplitDepth = 256;

		/// Twice the signed area of (p, q, r), negative for a convex turn of a clockwise-on-screen ring.
		[[nodiscard]] double Area(const Node* p, const Node* q, const Node* r) noexcept
		{
			return (((q->y - p->y) * (r->x - q->x)) - ((q->x - p->x) * (r->y - q->y)));
		}

		[[nodiscard]] bool Equals(const Node* a, const Node* b) noexcept
		{
			return ((a->x == b->x) && (a->y == b->y));
		}

		[[nodiscard]] bool PointInTriangle(const double ax, const double ay, const double bx, const double by,
			const double cx, const double cy, const double px, const double py) noexcept
		{
			return ((((cx - px) * (ay - py)) >= ((ax - px) * (cy - py))) &&
				(((ax - px) * (by - py)) >= ((bx - px) * (ay - py))) &&
				(((bx - px) * (cy - py)) >= ((cx - px) * (by - py))));
		}

		/// A bridge copy of the first corner lies on it without blocking the ear.
		[[nodiscard]] bool PointInTriangleExceptFirst(const double ax, const double ay, const double bx,
			const double by, const double cx, const double cy, const double px, const double py) noexcept
		{
			return ((not((ax == px) && (ay == py))) && PointInTriangle(ax, ay, bx, by, cx, cy, px, py));
		}

		[[nodiscard]] int Sign(const double v) noexcept
		{
			return ((0.0 < v) ? 1 : ((v < 0.0) ? -1 : 0));
		}

		/// q lies within the box of segment pr (used once q is known to be collinear).
		[[nodiscard]] bool OnSegment(const Node* p, const Node* q, const Node* r) noexcept
		{
			return ((q->x <= std::max(p->x, r->x)) && (q->x >= std::min(p->x, r->x)) &&
				(q->y <= std::max(p->y, r->y)) && (q->y >= std::min(p->y, r->y)));
		}

		[[nodiscard]] bool SegmentsIntersect(const Node* p1, const Node* q1, const Node* p2, const Node* q2) noexcept
		{
			const int o1 = Sign(Area(p1, q1, p2));
			const int o2 = Sign(Area(p1, q1, q2));
			const int o3 = Sign(Area(p2, q2, p1));
			const int o4 = Sign(Area(p2, q2, q1));

			if ((o1 != o2) && (o3 != o4))
			{
				return true;
			}

			return (((o1 == 0) && OnSegment(p1, p2, q1)) || ((o2 == 0) && OnSegment(p1, q2, q1)) ||
				((o3 == 0) && OnSegment(p2, p1, q2)) || ((o4 == 0) && OnSegment(p2, q1, q2)));
		}

		/// The diagonal ab starts into the inside of the ring at a.
		[[nodiscard]] bool LocallyInside(const Node* a, const Node* b) noexcept
		{
			if (Area(a->prev, a, a->next) < 0.0)
			{
				return ((Area(a, b, a->next) >= 0.0) && (Area(a, a->prev, b) >= 0.0));
			}

			return ((Area(a, b, a->prev) < 0.0) || (Area(a, a->next, b) < 0.0));
		}

		/// The middle of ab lies inside the ring (crossing count of a ray to the right).
		[[nodiscard]] bool MiddleInside(const Node* a, const Node* b) noexcept
		{
			const Node* p = a;
			bool inside = false;
			const double px = ((a->x + b->x) / 2.0);
			const double py = ((a->y + b->y) / 2.0);

			do
			{
				if (((p->y > py) != (p->next->y > py)) && (p->next->y != p->y) &&
					(px < ((((p->next->x - p->x) * (py - p->y)) / (p->next->y - p->y)) + p->x)))
				{
					inside = (not inside);
				}

				p = p->next;
			} while (p != a);

			return inside;
		}

		[[nodiscard]] bool IntersectsRing(const Node* a, const Node* b) noexcept
		{
			const Node* p = a;

			do
			{
				if ((p->index != a->index) && (p->next->index != a->index) && (p->index != b->index) &&
					(p->next->index != b->index) && SegmentsIntersect(p, p->next, a, b))
				{
					return true;
				}

				p = p->next;
			} while (p != a);

			return false;
		}

		[[nodiscard]] bool IsValidDiagonal(const Node* a, const Node* b) noexcept
		{
			if ((a->next->index == b->index) || (a->prev->index == b->index) || IntersectsRing(a, b))
			{
				return false;
			}

			// Visible from both ends and not making sectors that face each other; or a zero-length bridge.
			return ((LocallyInside(a, b) && LocallyInside(b, a) && MiddleInside(a, b) &&
						((Area(a->prev, a, b->prev) != 0.0) || (Area(a, b->prev, b) != 0.0))) ||
				(Equals(a, b) && (Area(a->prev, a, a->next) > 0.0) && (Area(b->prev, b, b->next) > 0.0)));
		}

		[[nodiscard]] bool SectorContainsSector(const Node* m, const Node* p) noexcept
		{
			return ((Area(m->prev, m, p->prev) < 0.0) && (Area(p->next, m, m->next) < 0.0));
		}

		class Clipper
		{
		public:
			explicit Clipper(Array<TriangleIndex>& triangles)
				: m_triangles{ triangles }
			{}

			void run(const RingView* rings, const size_t ringCount)
			{
				size_t total = 0;

				for (size_t r = 0; r < ringCount; ++r)
				{
					total += rings[r].count;
				}

				Node* outer = linkRing(rings[0].points, rings[0].count, 0, true);

				if ((outer == nullptr) || (outer->next == outer->prev))
				{
					return;
				}

				m_triangles.reserve(total);

				if (ringCount > 1)
				{
					outer = eliminateHoles(rings, ringCount, outer);
				}

				if (total > HashingThreshold)
				{
					prepareHashing(rings[0]);
				}

				clip(outer, 0, 0);
			}

		private:
			Array<TriangleIndex>& m_triangles;

			/// Stable addresses while nodes are added.
			std::deque<Node> m_nodes;

			bool m_hashing = false;

			double m_minX = 0.0;

			double m_minY = 0.0;

			double m_invSize = 0.0;

			Node* insertNode(const uint32 index, const Vec2& p, Node* last)
			{
				Node& node = m_nodes.emplace_back();
				node.index = index;
				node.x = p.x;
				node.y = p.y;

				if (last == nullptr)
				{
					node.prev = &node;
					node.next = &node;
				}
				else
				{
					node.next = last->next;
					node.prev = last;
					last->next->prev = &node;
					last->next = &node;
				}

				return &node;
			}

			static void removeNode(Node* p) noexcept
			{
				p->next->prev = p->prev;
				p->prev->next = p->next;

				if (p->prevZ != nullptr)
				{
					p->prevZ->nextZ = p->nextZ;
				}

				if (p->nextZ != nullptr)
				{
					p->nextZ->prevZ = p->prevZ;
				}
			}

			/// The outer ring is linked with positive shoelace area (clockwise on screen), holes the other way.
			Node* linkRing(const Vec2* points, const size_t count, const uint32 base, const bool outer)
			{
				double sum = 0.0;

				for (size_t i = 0, j = (count - 1); i < count; j = i++)
				{
					sum += ((points[j].x - points[i].x) * (points[i].y + points[j].y));
				}

				Node* last = nullptr;

				if (outer == (sum > 0.0))
				{
					for (size_t i = 0; i < count; ++i)
					{
						last = insertNode(static_cast<uint32>(base + i), points[i], last);
					}
				}
				else
				{
					for (size_t i = count; i-- > 0;)
					{
						last = insertNode(static_cast<uint32>(base + i), points[i], last);
					}
				}

				if ((last != nullptr) && (last != last->next) && Equals(last, last->next))
				{
					Node* next = last->next;
					removeNode(last);
					last = next;
				}

				return last;
			}

			/// Drops repeated and collinear points from start up to end.
			static Node* filterPoints(Node* start, Node* end = nullptr) noexcept
			{
				if (start == nullptr)
				{
					return start;
				}

				if (end == nullptr)
				{
					end = start;
				}

				Node* p = start;
				bool again = false;

				do
				{
					again = false;

					if ((not p->steiner) && (Equals(p, p->next) || (Area(p->prev, p, p->next) == 0.0)))
					{
						removeNode(p);
						p = end = p->prev;

						if (p == p->next)
						{
							break;
						}

						again = true;
					}
					else
					{
						p = p->next;
					}
				} while (again || (p != end));

				return end;
			}

			void emit(const Node* a, const Node* b, const Node* c)
			{
				m_triangles.push_back(TriangleIndex{
					static_cast<uint16>(a->index), static_cast<uint16>(b->index), static_cast<uint16>(c->index) });
			}

			// Walks the ring cutting ears (convex corners with no reflex vertex inside) until it is used up. A full
			// round without an ear means the ring is not simple enough, and each pass then hands on to the next: the
			// first drops repeated and collinear points and tries again, the second also cuts the notches where
			// neighbouring edges cross, the third splits the ring along a diagonal and clips both halves afresh. Each
			// remedy costs more than the one before; the split depth bounds rings that cross themselves.
			void clip(Node* ear, const int pass, const int depth)
			{
				if (ear == nullptr)
				{
					return;
				}

				if ((pass == 0) && m_hashing)
				{
					indexCurve(ear);
				}

				Node* stop = ear;

				while (ear->prev != ear->next)
				{
					Node* prev = ear->prev;
					Node* next = ear->next;

					if (m_hashing ? isEarHashed(ear) : isEar(ear))
					{
						emit(prev, ear, next);
						removeNode(ear);
						// Skipping the next vertex leaves fewer slivers.
						ear = next->next;
						stop = next->next;
						continue;
					}

					ear = next;

					if (ear == stop)
					{
						if (pass == 0)
						{
							clip(filterPoints(ear), 1, depth);
						}
						else if (pass == 1)
						{
							clip(cureLocalIntersections(filterPoints(ear)), 2, depth);
						}
						else if (depth < MaxSplitDepth)
						{
							splitClip(ear, depth);
						}

						break;
					}
				}
			}

			/// The corner at ear with its box; convex tells whether it can be an ear at all.
			struct Corner
			{
				const Node* a;

				const Node* b;

				const Node* c;

				double x0, y0, x1, y1;

				bool convex;

				explicit Corner(const Node* ear) noexcept
					: a{ ear->prev },
					  b{ ear },
					  c{ ear->next },
					  x0{ std::min({ a->x, b->x, c->x }) },
					  y0{ std::min({ a->y, b->y, c->y }) },
					  x1{ std::max({ a->x, b->x, c->x }) },
					  y1{ std::max({ a->y, b->y, c->y }) },
					  convex{ (Area(a, b, c) < 0.0) }
				{}

				/// A reflex point inside the triangle (other than its own corners) keeps it from being an ear.
				[[nodiscard]] bool blockedBy(const Node* p) const noexcept
				{
					return ((p->x >= x0) && (p->x <= x1) && (p->y >= y0) && (p->y <= y1) && (p != a) && (p != c) &&
						PointInTriangleExceptFirst(a->x, a->y, b->x, b->y, c->x, c->y, p->x, p->y) &&
						(Area(p->prev, p, p->next) >= 0.0));
				}
			};

			[[nodiscard]] static bool isEar(const Node* ear) noexcept
			{
				const Corner corner{ ear };

				if (not corner.convex)
				{
					return false;
				}

				for (const Node* p = corner.c->next; p != corner.a; p = p->next)
				{
					if (corner.blockedBy(p))
					{
						return false;
					}
				}

				return true;
			}

			/// The ear test over the points whose z code lies within the triangle's box only.
			[[nodiscard]] bool isEarHashed(const Node* ear) const noexcept
			{
				const Corner corner{ ear };

				if (not corner.convex)
				{
					return false;
				}

				const uint32 minZ = zOrder(corner.x0, corner.y0);
				const uint32 maxZ = zOrder(corner.x1, corner.y1);
				const Node* p = ear->prevZ;
				const Node* n = ear->nextZ;

				while ((p != nullptr) && (p->z >= minZ) && (n != nullptr) && (n->z <= maxZ))
				{
					if (corner.blockedBy(p) || corner.blockedBy(n))
					{
						return false;
					}

					p = p->prevZ;
					n = n->nextZ;
				}

				for (; (p != nullptr) && (p->z >= minZ); p = p->prevZ)
				{
					if (corner.blockedBy(p))
					{
						return false;
					}
				}

				for (; (n != nullptr) && (n->z <= maxZ); n = n->nextZ)
				{
					if (corner.blockedBy(n))
					{
						return false;
					}
				}

				return true;
			}

			/// Clips the two vertices between a crossing of two neighbouring edges.
			Node* cureLocalIntersections(Node* start)
			{
				if (start == nullptr)
				{
					return start;
				}

				Node* p = start;

				do
				{
					if (p->prev == p->next)
					{
						break;
					}

					Node* a = p->prev;
					Node* b = p->next->next;

					if ((not Equals(a, b)) && SegmentsIntersect(a, p, p->next, b) && LocallyInside(a, b) &&
						LocallyInside(b, a))
					{
						emit(a, p, b);
						removeNode(p);
						removeNode(p->next);
						p = start = b;
					}

					p = p->next;
				} while (p != start);

				return filterPoints(p);
			}

			/// Splits the ring along a valid diagonal and clips both halves.
			void splitClip(Node* start, const int depth)
			{
				Node* a = start;

				do
				{
					for (Node* b = a->next->next; b != a->prev; b = b->next)
					{
						if ((a->index != b->index) && IsValidDiagonal(a, b))
						{
							Node* c = splitRing(a, b);
							a = filterPoints(a, a->next);
							c = filterPoints(c, c->next);
							clip(a, 0, (depth + 1));
							clip(c, 0, (depth + 1));
							return;
						}
					}

					a = a->next;
				} while (a != start);
			}

			/// Joins b's ring to a's through the diagonal ab, doubling both ends; returns the copy of b.
			Node* splitRing(Node* a, Node* b)
			{
				Node* a2 = &m_nodes.emplace_back();
				Node* b2 = &m_nodes.emplace_back();
				a2->index = a->index;
				a2->x = a->x;
				a2->y = a->y;
				b2->index = b->index;
				b2->x = b->x;
				b2->y = b->y;

				Node* an = a->next;
				Node* bp = b->prev;

				a->next = b;
				b->prev = a;
				a2->next = an;
				an->prev = a2;
				b2->next = a2;
				a2->prev = b2;
				bp->next = b2;
				b2->prev = bp;
				return b2;
			}

			[[nodiscard]] static Node* leftmost(Node* start) noexcept
			{
				Node* p = start;
				Node* best = start;

				do
				{
					if ((p->x < best->x) || ((p->x == best->x) && (p->y < best->y)))
					{
						best = p;
					}

					p = p->next;
				} while (p != start);

				return best;
			}

			// Holes are joined in the order of their leftmost x. A bridge is searched along a ray to the left of the
			// hole's leftmost point, and every hole that ray could cross lies further left, so it is already part of
			// the outer ring: no bridge passes through a hole not yet joined.
			Node* eliminateHoles(const RingView* rings, const size_t ringCount, Node* outer)
			{
				std::vector<Node*> queue;
				queue.reserve(ringCount - 1);
				uint32 base = static_cast<uint32>(rings[0].count);

				for (size_t r = 1; r < ringCount; ++r)
				{
					Node* list = linkRing(rings[r].points, rings[r].count, base, false);
					base += static_cast<uint32>(rings[r].count);

					if (list == nullptr)
					{
						continue;
					}

					if (list == list->next)
					{
						list->steiner = true;
					}

					queue.push_back(leftmost(list));
				}

				// NaN sorts last, so the order stays a strict weak one.
				const auto key = [](const Node* n) {
					return (std::isnan(n->x) ? std::numeric_limits<double>::infinity() : n->x);
				};
				std::stable_sort(
					queue.begin(), queue.end(), [&](const Node* a, const Node* b) { return key(a) < key(b); });

				for (Node* hole : queue)
				{
					outer = eliminateHole(hole, outer);
				}

				return outer;
			}

			Node* eliminateHole(Node* hole, Node* outer)
			{
				Node* bridge = findHoleBridge(hole, outer);

				if (bridge == nullptr)
				{
					return outer;
				}

				Node* bridgeReverse = splitRing(bridge, hole);
				filterPoints(bridgeReverse, bridgeReverse->next);
				return filterPoints(bridge, bridge->next);
			}

			/// A vertex of the outer ring that the hole's leftmost point sees: the end of the first edge hit by a ray
			/// to the left, or a reflex vertex inside the triangle that ray makes, the one at the smallest angle.
			[[nodiscard]] static Node* findHoleBridge(const Node* hole, Node* outer) noexcept
			{
				Node* p = outer;
				const double hx = hole->x;
				const double hy = hole->y;
				double qx = -std::numeric_limits<double>::infinity();
				Node* m = nullptr;

				do
				{
					if ((hy <= p->y) && (hy >= p->next->y) && (p->next->y != p->y))
					{
						const double x = (p->x + (((hy - p->y) * (p->next->x - p->x)) / (p->next->y - p->y)));

						if ((x <= hx) && (x > qx))
						{
							qx = x;
							m = ((p->x < p->next->x) ? p : p->next);

							if (x == hx)
							{
								return m;
							}
						}
					}

					p = p->next;
				} while (p != outer);

				if (m == nullptr)
				{
					return nullptr;
				}

				const Node* stop = m;
				const double mx = m->x;
				const double my = m->y;
				double tanMin = std::numeric_limits<double>::infinity();
				p = m;

				do
				{
					if ((hx >= p->x) && (p->x >= mx) && (hx != p->x) &&
						PointInTriangle(((hy < my) ? hx : qx), hy, mx, my, ((hy < my) ? qx : hx), hy, p->x, p->y))
					{
						const double tan = (std::abs(hy - p->y) / (hx - p->x));

						if (LocallyInside(p, hole) &&
							((tan < tanMin) ||
								((tan == tanMin) && ((p->x > m->x) || ((p->x == m->x) && SectorContainsSector(m, p))))))
						{
							m = p;
							tanMin = tan;
						}
					}

					p = p->next;
				} while (p != stop);

				return m;
			}

			// Above HashingThreshold points an ear test looks only at the vertices whose z-order (Morton) code lies
			// between the codes of the ear's box corners, walking a second list sorted by that code outwards from the
			// ear. The codes are cells of a 15-bit grid over the outer ring's box. Without it every ear test walks the
			// whole ring, which makes large rings quadratic.
			void prepareHashing(const RingView& outer)
			{
				double minX = outer.points[0].x, maxX = minX;
				double minY = outer.points[0].y, maxY = minY;

				for (size_t i = 1; i < outer.count; ++i)
				{
					const Vec2& p = outer.points[i];
					minX = std::min(minX, p.x);
					minY = std::min(minY, p.y);
					maxX = std::max(maxX, p.x);
					maxY = std::max(maxY, p.y);
				}

				const double size = std::max((maxX - minX), (maxY - minY));
				m_minX = minX;
				m_minY = minY;
				m_invSize = (((size > 0.0) && std::isfinite(size)) ? (32767.0 / size) : 0.0);
				m_hashing = true;
			}

			/// Grid cell of a coordinate, clamped so that points outside the outer box (and NaN) stay in range.
			[[nodiscard]] static uint32 cell(const double v) noexcept
			{
				if (not(v > 0.0))
				{
					return 0;
				}

				return ((v < 32767.0) ? static_cast<uint32>(v) : 32767u);
			}

			[[nodiscard]] uint32 zOrder(const double px, const double py) const noexcept
			{
				uint32 x = cell((px - m_minX) * m_invSize);
				uint32 y = cell((py - m_minY) * m_invSize);

				x = ((x | (x << 8)) & 0x00FF00FFu);
				x = ((x | (x << 4)) & 0x0F0F0F0Fu);
				x = ((x | (x << 2)) & 0x33333333u);
				x = ((x | (x << 1)) & 0x55555555u);

				y = ((y | (y << 8)) & 0x00FF00FFu);
				y = ((y | (y << 4)) & 0x0F0F0F0Fu);
				y = ((y | (y << 2)) & 0x33333333u);
				y = ((y | (y << 1)) & 0x55555555u);

				return (x | (y << 1));
			}

			void indexCurve(Node* start) const noexcept
			{
				Node* p = start;

				do
				{
					p->z = zOrder(p->x, p->y);
					p->prevZ = p->prev;
					p->nextZ = p->next;
					p = p->next;
				} while (p != start);

				p->prevZ->nextZ = nullptr;
				p->prevZ = nullptr;
				sortByZ(p);
			}

			/// Bottom-up merge sort of the z list (Simon Tatham's linked-list merge sort): stable, in place, without
			/// recursion.
			static void sortByZ(Node* list) noexcept
			{
				size_t inSize = 1;
				size_t merges = 0;

				do
				{
					Node* p = list;
					list = nullptr;
					Node* tail = nullptr;
					merges = 0;

					while (p != nullptr)
					{
						++merges;
						Node* q = p;
						size_t pSize = 0;

						for (size_t i = 0; i < inSize; ++i)
						{
							++pSize;
							q = q->nextZ;

							if (q == nullptr)
							{
								break;
							}
						}

						size_t qSize = inSize;

						while ((pSize > 0) || ((qSize > 0) && (q != nullptr)))
						{
							Node* e = nullptr;

							if ((pSize != 0) && ((qSize == 0) || (q == nullptr) || (p->z <= q->z)))
							{
								e = p;
								p = p->nextZ;
								--pSize;
							}
							else
							{
								e = q;
								q = q->nextZ;
								--qSize;
							}

							if (tail != nullptr)
							{
								tail->nextZ = e;
							}
							else
							{
								list = e;
							}

							e->prevZ = tail;
							tail = e;
						}

						p = q;
					}

					tail->nextZ = nullptr;
					inSize *= 2;
				} while (merges > 1);
			}
		};
	}

	Array<TriangleIndex> EarClip(const RingView* rings, const size_t ringCount)
	{
		Array<TriangleIndex> triangles;

		if ((ringCount == 0) || (rings[0].count < 3))
		{
			return triangles;
		}

		Clipper{ triangles }.run(rings, ringCount);
		return triangles;
	}
}
