/*
 * Checks how an engine object is built from a factory table, torn down again, and which classes
 * each renderer option selects. The lifetime test fills the slots with probes that log their
 * construction and destruction into two global lists, together with the state of the global engine
 * pointer at that moment. The option tests compare tables by their factory pointers, then build
 * engines and inspect the concrete classes. No component is initialised here; building the engine
 * is enough for these checks.
 */
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>
#include "engine/core/engine/VelkorEngine.hpp"
#include "engine/font/CFont.hpp"
#include "engine/font/CFont_Headless.hpp"
#include "engine/image/Image.hpp"
#include "engine/render/IVelkorRenderer.hpp"
#include "engine/render/gl4/CRenderer_GL4.hpp"
#include "engine/render/headless/CRenderer2D_Null.hpp"
#include "engine/render/headless/CRenderer_Null.hpp"
#include "engine/window/CCursor_Null.hpp"
#include "engine/window/CWindow_Null.hpp"

using namespace vlk;

namespace
{
	struct LifeEvent
	{
		std::size_t slot;

		// Whether the global engine pointer was set at that moment: expected false during
		// construction and true during destruction.
		bool engineAvailable;

		/// Destruction only: every lower slot was already null.
		bool lowerSlotsNull;
	};

	// Globals, because the factories are plain function pointers and cannot carry a reference to a
	// test's local list. Entries are appended as events happen, so the position in the list is the
	// order.
	std::vector<LifeEvent> g_constructed;
	std::vector<LifeEvent> g_destroyed;

	// Making the slot a template argument gives each slot its own type, so a factory without
	// captures still knows which number to log.
	template <std::size_t Slot>
	struct SlotProbe : IVelkorComponent
	{
		// The last value is only a filler here, since lowerSlotsNull has a meaning for destruction
		// alone.
		SlotProbe() { g_constructed.push_back({ Slot, detail::EngineAvailable(), false }); }

		~SlotProbe() override
		{
			bool lowerNull = true;
			// Were the pointer already cleared, the slots could not be examined and lowerNull
			// would stay true; the engineAvailable value logged below exposes that case. For slot
			// 0 the loop has nothing to check, and for slot 3 it looks at slots 0, 1 and 2.
			if (const VelkorEngine* engine = detail::g_engine.load())
			{
				for (std::size_t i = 0; i < Slot; ++i)
				{
					lowerNull = lowerNull && (engine->component(i) == nullptr);
				}
			}
			g_destroyed.push_back({ Slot, detail::EngineAvailable(), lowerNull });
		}
	};

	template <std::size_t... Slots>
	VelkorEngine::FactoryTable ProbeTable(std::index_sequence<Slots...>)
	{
		// Expands to one factory per index, in index order. The unary plus turns each captureless
		// lambda into a function pointer, and the explicit return type makes all of them the same
		// pointer type.
		return { { +[]() -> IVelkorComponent* { return new SlotProbe<Slots>; }... } };
	}

	// Two slots count as equal when they hold the same factory function; no component is created
	// for the comparison.
	[[nodiscard]] std::set<std::size_t> DifferingSlots(
		const VelkorEngine::FactoryTable& a, const VelkorEngine::FactoryTable& b)
	{
		std::set<std::size_t> slots;
		for (std::size_t i = 0; i < VelkorEngine::ComponentCount; ++i)
		{
			if (a[i] != b[i])
			{
				slots.insert(i);
			}
		}
		return slots;
	}
}

TEST(EngineObject, BuildsAndDestroysSlotsInAscendingOrderAroundTheGlobalPointer)
{
	g_constructed.clear();
	g_destroyed.clear();
	{
		// The inner block ends the engine's life before the lists are checked, as the destruction
		// entries exist only after that.
		VelkorEngine engine{ ProbeTable(std::make_index_sequence<VelkorEngine::ComponentCount>{}) };
		EXPECT_EQ(detail::g_engine.load(), &engine);
		for (std::size_t i = 0; i < VelkorEngine::ComponentCount; ++i)
		{
			EXPECT_NE(engine.component(i), nullptr) << "slot " << i;
		}
	}
	EXPECT_FALSE(detail::EngineAvailable());

	// These must be ASSERTs: the loop below indexes both lists up to ComponentCount and would read
	// past the end of a shorter one.
	ASSERT_EQ(g_constructed.size(), VelkorEngine::ComponentCount);
	ASSERT_EQ(g_destroyed.size(), VelkorEngine::ComponentCount);
	for (std::size_t i = 0; i < VelkorEngine::ComponentCount; ++i)
	{
		EXPECT_EQ(g_constructed[i].slot, i);
		EXPECT_FALSE(g_constructed[i].engineAvailable) << "pointer set before slot 47 was filled (slot " << i << ")";
		EXPECT_EQ(g_destroyed[i].slot, i);
		EXPECT_TRUE(g_destroyed[i].engineAvailable) << "pointer cleared before slot 47 was deleted (slot " << i << ")";
		EXPECT_TRUE(g_destroyed[i].lowerSlotsNull) << "slot " << i;
	}
}

TEST(EngineObject, FactoryTableFollowsTheRendererOption)
{
	const VelkorEngine::FactoryTable platformDefault = detail::MakeFactoryTable(0);
	const VelkorEngine::FactoryTable headless = detail::MakeFactoryTable(1);
	const VelkorEngine::FactoryTable openGL = detail::MakeFactoryTable(2);
	const VelkorEngine::FactoryTable other = detail::MakeFactoryTable(7);

	// Options 0 and 2 must yield the same table, so a difference found against one of them holds
	// for the other too.
	EXPECT_TRUE(DifferingSlots(platformDefault, openGL).empty());
	EXPECT_EQ(DifferingSlots(platformDefault, headless), (std::set<std::size_t>{ 8, 11, 12, 13, 14, 15, 16, 34, 39 }));
	// Any other value: the OpenGL classes but the headless shaders.
	EXPECT_EQ(DifferingSlots(other, openGL), (std::set<std::size_t>{ 14 }));
	// The set above shows only that slot 14 differs from OpenGL. This line shows that it is the
	// headless factory and not some third one.
	EXPECT_EQ(other[14], headless[14]);
	for (const auto& table : { platformDefault, headless, openGL, other })
	{
		for (std::size_t i = 0; i < VelkorEngine::ComponentCount; ++i)
		{
			EXPECT_NE(table[i], nullptr) << "slot " << i;
		}
	}
}

TEST(EngineObject, HeadlessEngineHoldsTheHeadlessClassesAndTheirFixedValues)
{
	VelkorEngine engine{ detail::MakeFactoryTable(1) };
	EXPECT_NE(dynamic_cast<CFont_Headless*>(VELKOR_ENGINE(Font)), nullptr);
	EXPECT_NE(dynamic_cast<CRenderer2D_Null*>(VELKOR_ENGINE(Renderer2D)), nullptr);
	EXPECT_NE(dynamic_cast<CCursor_Null*>(VELKOR_ENGINE(Cursor)), nullptr);
	EXPECT_NE(dynamic_cast<CWindow_Null*>(VELKOR_ENGINE(Window)), nullptr);

	const IVelkorRenderer* renderer = VELKOR_ENGINE(Renderer);
	// An ASSERT, because the values read below belong to CRenderer_Null and say nothing if another
	// class is in the slot.
	ASSERT_NE(dynamic_cast<const CRenderer_Null*>(renderer), nullptr);
	EXPECT_EQ(ToRendererKind(renderer->rendererKind()), RendererKind::Headless);
	EXPECT_EQ(renderer->getName(), StringView{ U"Null" });
	EXPECT_EQ(renderer->sceneBufferSize(), (Point{ 0, 0 }));
	EXPECT_EQ(renderer->GetResizeMode(), ResizeMode::Virtual);
	EXPECT_FALSE(renderer->IsVSyncEnabled());
	EXPECT_EQ(renderer->GetSceneTextureFilter(), TextureFilter::Linear);
	EXPECT_TRUE(renderer->capturedImage().isEmpty());
	// Background and letterbox use different channel values, so mixing up the two colours or the
	// order of their channels would be noticed.
	EXPECT_EQ(renderer->GetBackground(), (ColorF{ 11 / 255.0, 22 / 255.0, 33 / 255.0, 1.0 }));
	EXPECT_EQ(renderer->GetLetterBox(), (ColorF{ 1 / 255.0, 2 / 255.0, 3 / 255.0, 1.0 }));
	const LetterboxComposition composition = renderer->getLetterboxComposition();
	EXPECT_EQ(composition.scale, 1.0f);
	EXPECT_EQ(composition.sceneRect, (RectF{ 0, 0, 0, 0 }));
	// Goes through the macro again because the local pointer is const and present() is not a const
	// method.
	EXPECT_TRUE(VELKOR_ENGINE(Renderer)->present());
}

TEST(EngineObject, PlatformDefaultUsesTheOpenGLPlaceholders)
{
	// The engine is only constructed, so the renderer's class, kind and name must be available
	// before any init() has run.
	VelkorEngine engine{ detail::MakeFactoryTable(0) };
	EXPECT_NE(dynamic_cast<CFont*>(VELKOR_ENGINE(Font)), nullptr);
	const IVelkorRenderer* renderer = VELKOR_ENGINE(Renderer);
	ASSERT_NE(dynamic_cast<const CRenderer_GL4*>(renderer), nullptr);
	EXPECT_EQ(ToRendererKind(renderer->rendererKind()), RendererKind::OpenGL);
	EXPECT_EQ(renderer->getName(), StringView{ U"OpenGL" });
}
