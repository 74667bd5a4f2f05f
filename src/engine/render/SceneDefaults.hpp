/*
 * Holds the starting values for the scene's size, resizing, colours, filtering and vertical sync
 * as compile-time constants, inline so that every source file including them shares one object.
 */
#pragma once
#include "engine/geometry2d/Vector2D.hpp"
#include "engine/image/Color.hpp"
#include "engine/render/ResizeMode.hpp"
#include "engine/render/SamplerState.hpp"

namespace vlk
{
	namespace Scene
	{
		/// The scene size a device back end starts with.
		inline constexpr Point DefaultSceneSize{ 800, 600 };

		inline constexpr ResizeMode DefaultResizeMode = ResizeMode::Virtual;

		/// (11, 22, 33) / 255.
		inline constexpr ColorF DefaultBackgroundColor{ 11 / 255.0, 22 / 255.0, 33 / 255.0, 1.0 };

		/// (1, 2, 3) / 255.
		inline constexpr ColorF DefaultLetterBoxColor{ 1 / 255.0, 2 / 255.0, 3 / 255.0, 1.0 };

		inline constexpr TextureFilter DefaultSceneTextureFilter = TextureFilter::Linear;

		inline constexpr bool DefaultVSyncEnabled = true;
	}

	namespace detail
	{
		// Copies the public constant, so a change to the value in Scene reaches both names.
		inline constexpr ColorF DefaultBackgroundColor = Scene::DefaultBackgroundColor;

		inline constexpr ColorF DefaultLetterboxColor = Scene::DefaultLetterBoxColor;
	}
}
