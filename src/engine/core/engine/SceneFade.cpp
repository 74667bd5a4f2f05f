#include "engine/core/engine/Scene.hpp"
#include "engine/core/engine/SceneManager.hpp"
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/geometry2d/Mat3x2.hpp"
#include "engine/geometry2d/Rect.hpp"
#include "engine/render/2d/IVelkorRenderer2D.hpp"

namespace vlk::detail
{
	namespace
	{
		/// Sets the local transform to identity for its lifetime and restores the previous one; the camera
		/// transform and the cursor stay as they are. (What a Transformer2D of the identity with the target
		/// SetLocal and no cursor transform does.)
		class IdentityLocalTransform
		{
		public:
			explicit IdentityLocalTransform(IVelkorRenderer2D& renderer)
				: m_renderer{ renderer },
				  m_previous{ renderer.getLocalTransform() }
			{
				m_renderer.setLocalTransform(Mat3x2::Identity());
			}

			IdentityLocalTransform(const IdentityLocalTransform&) = delete;
			IdentityLocalTransform& operator=(const IdentityLocalTransform&) = delete;

			~IdentityLocalTransform() { m_renderer.setLocalTransform(m_previous); }

		private:
			IVelkorRenderer2D& m_renderer;

			Mat3x2 m_previous;
		};
	}

	void FillSceneForFade(const ColorF& color)
	{
		const VelkorEngine* engine = g_engine.load(std::memory_order_acquire);
		if (!engine)
		{
			return;
		}
		IVelkorRenderer2D* renderer = engine->get<IVelkorRenderer2D>();
		if (!renderer)
		{
			return;
		}
		const IdentityLocalTransform identity{ *renderer };
		Scene::Rect().draw(color);
	}
}
