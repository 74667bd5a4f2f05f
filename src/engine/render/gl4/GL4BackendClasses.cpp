/*
 * Fills the table through which the OpenGL back end's components and constant buffers are built,
 * and introduces the built components to each other. The table's connect entry compares the
 * factories used with the table's own, so that the renderer receives only objects of this back
 * end's classes and null for the rest.
 */
#include "engine/render/BackendClasses.hpp"
#include "engine/render/gl4/CMesh_GL4.hpp"
#include "engine/render/gl4/CRenderer2D_GL4.hpp"
#include "engine/render/gl4/CRenderer3D_GL4.hpp"
#include "engine/render/gl4/CRenderer_GL4.hpp"
#include "engine/render/gl4/CShader_GL4.hpp"
#include "engine/render/gl4/CTexture_GL4.hpp"
#include "engine/render/gl4/ConstantBufferDetail_GL4.hpp"
#include "engine/render/gl4/GL4Backend.hpp"

namespace vlk::detail
{
	namespace
	{
		/// The component in the slot of `Interface` when the set's own factory made it, else null: the factory
		/// says the class, so no cast has to guess.
		template <class Interface, class Component>
		[[nodiscard]] Component* Made(const BackendClasses::Factory own,
			const std::span<const BackendClasses::Factory> factories,
			const std::span<IVelkorComponent* const> components) noexcept
		{
			const std::size_t slot = Interface::EngineSlot;
			// An equal factory pointer proves the class of the object at the same index, so both
			// spans must follow the same slot order. A span too short for the slot gives null as
			// well.
			if ((slot >= factories.size()) || (slot >= components.size()) || (factories[slot] != own) ||
				(!components[slot]))
			{
				return nullptr;
			}
			// Neither cast is checked at run time; the factory comparison above is what makes the
			// second one valid.
			return static_cast<Component*>(static_cast<Interface*>(components[slot]));
		}

		void Connect(const std::span<const BackendClasses::Factory> factories,
			const std::span<IVelkorComponent* const> components)
		{
			const BackendClasses& own = OpenGLBackendClasses;
			auto* renderer = Made<IVelkorRenderer, CRenderer_GL4>(own.renderer, factories, components);
			if (!renderer)
			{
				// The back end's context lives in its renderer: without it the others find no siblings.
				return;
			}
			// A null sibling does not stop the connection: with a foreign mesh, the renderer still
			// receives the others.
			renderer->connect(GL4Backend{
				.renderer = renderer,
				.renderer2D = Made<IVelkorRenderer2D, CRenderer2D_GL4>(own.renderer2D, factories, components),
				.renderer3D = Made<IVelkorRenderer3D, CRenderer3D_GL4>(own.renderer3D, factories, components),
				.mesh = Made<IVelkorMesh, CMesh_GL4>(own.mesh, factories, components),
				.shader = Made<IVelkorShader, CShader_GL4>(own.shader, factories, components),
				.texture = Made<IVelkorTexture, CTexture_GL4>(own.texture, factories, components),
			});
		}
	}

	// Constant initialisation has the table ready before any dynamic initialiser could read it.
	constinit const BackendClasses OpenGLBackendClasses{
		.renderer3D = &MakeComponent<IVelkorRenderer3D, CRenderer3D_GL4>,
		.renderer2D = &MakeComponent<IVelkorRenderer2D, CRenderer2D_GL4>,
		.mesh = &MakeComponent<IVelkorMesh, CMesh_GL4>,
		.shader = &MakeComponent<IVelkorShader, CShader_GL4>,
		.texture = &MakeComponent<IVelkorTexture, CTexture_GL4>,
		.renderer = &MakeComponent<IVelkorRenderer, CRenderer_GL4>,
		.makeConstantBufferDetail = [](const std::size_t size) -> std::shared_ptr<IConstantBufferDetail> {
			return std::make_shared<ConstantBufferDetail_GL4>(size);
		},
		.connect = &Connect,
	};
}
