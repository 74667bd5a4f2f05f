// The area of one ring that may cross itself, for the polygon repair (ShapeMath::BuildCorrectedPolygons): the ring is
// noded (each crossing and each end of an overlap becomes a vertex of both edges), cut into simple loops where it
// meets itself, and the loops united. The geometry library's overlay needs valid rings, so it only ever sees those
// loops. Nodes closer than a billionth of the ring's extent are merged, so that a crossing which rounding puts next to
// a vertex or to another crossing becomes that node instead of a sliver loop.
#include "engine/geometry2d/detail/RingDissolve.hpp"
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>
#include <absl/container/flat_hash_map.h>
#include "engine/geometry2d/PolygonBuilder.hpp"
#include "engine/geometry2d/detail/BoostGeometry.hpp"
#include "engine/geometry2d/detail/GeometryRings.hpp"

namespace vlk::detail
{
	namespace
	{
		/// A node on an edge, at its parameter along the edge.
		struct EdgeNode
		{
			double t = 0.0;

			size_t node = 0;
		};

		[[nodiscard]] double Cross(const Vec2 a, const Vec2 b) noexcept
		{
			return ((a.x * b.y) - (a.y * b.x));
		}

		class Noder
		{
		public:
			explicit Noder(const Array<Vec2>& ring)
				: m_ring{ ring },
				  m_edgeNodes(ring.size())
			{
				const RectF box = BoundingRectOf(ring.data(), ring.size());
				m_merge = (1e-9 * std::max(box.w, box.h));

				for (const Vec2& p : ring)
				{
					addNode(p);
				}
			}

			/// The ring with every crossing inserted, as node ids.
			[[nodiscard]] std::vector<size_t> nodedRing()
			{
				findCrossings();
				std::vector<size_t> ids;
				const size_t n = m_ring.size();

				for (size_t i = 0; i < n; ++i)
				{
					pushId(ids, find(i));
					std::vector<EdgeNode>& nodes = m_edgeNodes[i];
					std::sort(
						nodes.begin(), nodes.end(), [](const EdgeNode& a, const EdgeNode& b) { return a.t < b.t; });

					for (const EdgeNode& e : nodes)
					{
						pushId(ids, find(e.node));
					}
				}

				while ((ids.size() > 1) && (ids.back() == ids.front()))
				{
					ids.pop_back();
				}

				return ids;
			}

			[[nodiscard]] Vec2 position(const size_t id) const noexcept { return m_points[id]; }

		private:
			const Array<Vec2>& m_ring;

			std::vector<std::vector<EdgeNode>> m_edgeNodes;

			std::vector<Vec2> m_points;

			/// Union-find over the nodes, so that nodes closer than the merge distance become one.
			std::vector<size_t> m_parent;

			/// Grid of node positions for the merge, cell size the merge distance.
			absl::flat_hash_map<std::pair<int64, int64>, std::vector<size_t>> m_grid;

			double m_merge = 0.0;

			[[nodiscard]] size_t find(size_t id) noexcept
			{
				while (m_parent[id] != id)
				{
					m_parent[id] = m_parent[m_parent[id]];
					id = m_parent[id];
				}

				return id;
			}

			[[nodiscard]] std::pair<int64, int64> cellOf(const Vec2 p) const noexcept
			{
				if (m_merge <= 0.0)
				{
					return { 0, 0 };
				}

				return { static_cast<int64>(std::floor(p.x / m_merge)), static_cast<int64>(std::floor(p.y / m_merge)) };
			}

			size_t addNode(const Vec2 p)
			{
				const size_t id = m_points.size();
				m_points.push_back(p);
				m_parent.push_back(id);
				const auto [cx, cy] = cellOf(p);

				for (int64 dx = -1; dx <= 1; ++dx)
				{
					for (int64 dy = -1; dy <= 1; ++dy)
					{
						const auto it = m_grid.find(std::pair<int64, int64>{ (cx + dx), (cy + dy) });

						if (it == m_grid.end())
						{
							continue;
						}

						for (const size_t other : it->second)
						{
							const bool close = ((m_merge > 0.0) ? (m_points[other].distanceFrom(p) < m_merge)
																: (m_points[other] == p));

							if (close)
							{
								const size_t a = find(other);
								const size_t b = find(id);

								if (a != b)
								{
									// The older node stays the representative, so its position is kept.
									m_parent[std::max(a, b)] = std::min(a, b);
								}
							}
						}
					}
				}

				m_grid[{ cx, cy }].push_back(id);
				return id;
			}

			void pushId(std::vector<size_t>& ids, const size_t id) const
			{
				if (ids.empty() || (ids.back() != id))
				{
					ids.push_back(id);
				}
			}

			/// The point at parameter t of edge i, computed once and inserted into both edges.
			void addCrossing(const size_t i, const double ti, const size_t j, const double tj)
			{
				const Vec2 a = m_ring[i];
				const Vec2 b = m_ring[(i + 1) % m_ring.size()];
				const Vec2 p = ((ti <= 0.0) ? a : ((ti >= 1.0) ? b : (a + ((b - a) * ti))));
				const size_t node = addNode(p);
				m_edgeNodes[i].push_back({ ti, node });
				m_edgeNodes[j].push_back({ tj, node });
			}

			/// Parameter of p projected on edge k.
			[[nodiscard]] double project(const size_t k, const Vec2 p) const noexcept
			{
				const Vec2 a = m_ring[k];
				const Vec2 d = (m_ring[(k + 1) % m_ring.size()] - a);
				return std::clamp(((p - a).dot(d) / d.lengthSq()), 0.0, 1.0);
			}

			void intersectEdges(const size_t i, const size_t j)
			{
				const size_t n = m_ring.size();
				const Vec2 p = m_ring[i], r = (m_ring[(i + 1) % n] - p);
				const Vec2 q = m_ring[j], s = (m_ring[(j + 1) % n] - q);
				const bool adjacent = ((((i + 1) % n) == j) || (((j + 1) % n) == i));
				const double denominator = Cross(r, s);
				const Vec2 qp = (q - p);

				if (denominator != 0.0)
				{
					// Neighbours meet at their shared point only, which is a vertex already.
					if (adjacent)
					{
						return;
					}

					const double t = (Cross(qp, s) / denominator);
					const double u = (Cross(qp, r) / denominator);

					if ((0.0 <= t) && (t <= 1.0) && (0.0 <= u) && (u <= 1.0))
					{
						addCrossing(i, t, j, u);
					}

					return;
				}

				if (Cross(qp, r) != 0.0)
				{
					return;
				}

				// Collinear: the ends of the overlap become nodes on both edges.
				const double rr = r.lengthSq();
				const double t0 = (qp.dot(r) / rr);
				const double t1 = ((qp + s).dot(r) / rr);
				const double lo = std::max(0.0, std::min(t0, t1));
				const double hi = std::min(1.0, std::max(t0, t1));

				if (hi < lo)
				{
					return;
				}

				for (const double t : { lo, hi })
				{
					const Vec2 point = (p + (r * t));
					addCrossing(i, t, j, project(j, point));
				}
			}

			/// Pairs of edges whose x ranges overlap, by a sweep over the edges sorted by their smallest x.
			void findCrossings()
			{
				const size_t n = m_ring.size();
				std::vector<size_t> order(n);
				std::iota(order.begin(), order.end(), size_t{ 0 });
				const auto minX = [&](const size_t k) { return std::min(m_ring[k].x, m_ring[(k + 1) % n].x); };
				const auto maxX = [&](const size_t k) { return std::max(m_ring[k].x, m_ring[(k + 1) % n].x); };
				const auto minY = [&](const size_t k) { return std::min(m_ring[k].y, m_ring[(k + 1) % n].y); };
				const auto maxY = [&](const size_t k) { return std::max(m_ring[k].y, m_ring[(k + 1) % n].y); };
				std::sort(
					order.begin(), order.end(), [&](const size_t a, const size_t b) { return minX(a) < minX(b); });
				std::vector<size_t> active;

				for (const size_t e : order)
				{
					const double x = minX(e);
					std::erase_if(active, [&](const size_t k) { return (maxX(k) < x); });

					for (const size_t k : active)
					{
						if ((maxY(k) >= minY(e)) && (maxY(e) >= minY(k)))
						{
							intersectEdges(std::min(e, k), std::max(e, k));
						}
					}

					active.push_back(e);
				}
			}
		};

		/// Cuts the noded ring into loops between two visits of the same node. The walk keeps the path since the last
		/// cut on a stack; a node seen again closes the loop from its first visit, which comes off the stack, so
		/// nested loops come out innermost first and what remains at the end is the last loop.
		[[nodiscard]] std::vector<std::vector<size_t>> SplitLoops(const std::vector<size_t>& ids)
		{
			std::vector<std::vector<size_t>> loops;
			std::vector<size_t> stack;
			absl::flat_hash_map<size_t, size_t> onStack;

			for (const size_t id : ids)
			{
				const auto it = onStack.find(id);

				if (it == onStack.end())
				{
					onStack[id] = stack.size();
					stack.push_back(id);
					continue;
				}

				const size_t start = it->second;
				loops.emplace_back((stack.begin() + static_cast<std::ptrdiff_t>(start)), stack.end());

				for (size_t k = (start + 1); k < stack.size(); ++k)
				{
					onStack.erase(stack[k]);
				}

				stack.resize(start + 1);
			}

			loops.push_back(std::move(stack));
			return loops;
		}
	}

	// Each loop is brought into the model's orientation before the union, whichever way it ran: a point counts as
	// inside when any loop covers it, so a pentagram keeps its centre (which the even-odd rule would cut out) and
	// both lobes of a bow tie stay.
	GeometryMultiPolygon DissolveRing(const Array<Vec2>& input)
	{
		Array<Vec2> ring = input;
		OpenRing(ring);
		GeometryMultiPolygon result;

		if (ring.size() < 3)
		{
			return result;
		}

		Noder noder{ ring };

		for (const std::vector<size_t>& loop : SplitLoops(noder.nodedRing()))
		{
			if (loop.size() < 3)
			{
				continue;
			}

			GeometryPolygon piece;

			for (const size_t id : loop)
			{
				piece.outer().push_back(noder.position(id));
			}

			if (Area(piece) == 0.0)
			{
				continue;
			}

			Correct(piece);
			result = Union(result, piece);
		}

		for (GeometryPolygon& piece : result)
		{
			OpenRings(piece);
		}

		return result;
	}
}
