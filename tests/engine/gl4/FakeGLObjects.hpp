/*
 * Replaces the object, binding, upload and mapping entries of the OpenGL table with static
 * functions that record their arguments. These have no instance, so they share one state through
 * Get(). Install() starts that state afresh; a test calls clear() after its own set-up to drop the
 * logs so far, then reads the vectors.
 */
#pragma once
// A driverless OpenGL for the 3D back end's bookkeeping tests: object names count up from 1, buffer uploads and
// bindings are logged, mapped ranges land in a scratch buffer. Install with `Install(counter)`.
#include <GL/glew.h>
#include <cstring>
#include <vector>
#include "gl4/GLCallCounter.hpp"

namespace vlk::test
{
	struct FakeGLObjects
	{
		struct Upload
		{
			uint32 target;

			std::ptrdiff_t offset;

			std::ptrdiff_t size;

			// Whether the data pointer was non-null; the bytes themselves are not kept.
			bool withData;
		};

		struct Binding
		{
			/// 0 for a vertex array, else the buffer target.
			uint32 target;

			uint32 name;
		};

		uint32 nextName = 1;

		/// Gen* hands out 0 (as a driver without objects would) while set.
		bool noNames = false;

		std::vector<Upload> bufferData;

		std::vector<Upload> bufferSubData;

		std::vector<Binding> bindings;

		std::vector<uint32> deleted;

		std::vector<uint8> mapped;

		// Empties the logs only. nextName goes on counting, so objects made later never share a
		// name with those made before; noNames and mapped stay as well.
		void clear()
		{
			bufferData.clear();
			bufferSubData.clear();
			bindings.clear();
			deleted.clear();
		}

		static FakeGLObjects& Get()
		{
			static FakeGLObjects objects;
			return objects;
		}

		static void Install(GLCallCounter& counter)
		{
			// Also restarts the names at 1 and switches noNames off, so nothing carries over from
			// an earlier test.
			Get() = FakeGLObjects{};
			counter.forwardNowhere();
			// Vertex arrays and buffers draw on one counter, so a name identifies one object
			// across both kinds.
			counter.forward(&detail::GLFunctions::GenVertexArrays, &Gen);
			counter.forward(&detail::GLFunctions::GenBuffers, &Gen);
			counter.forward(&detail::GLFunctions::DeleteVertexArrays, &Delete);
			counter.forward(&detail::GLFunctions::DeleteBuffers, &Delete);
			counter.forward(&detail::GLFunctions::BindVertexArray, &BindVertexArray);
			counter.forward(&detail::GLFunctions::BindBuffer, &BindBuffer);
			counter.forward(&detail::GLFunctions::BufferData, &BufferData);
			counter.forward(&detail::GLFunctions::BufferSubData, &BufferSubData);
			counter.forward(&detail::GLFunctions::MapBufferRange, &MapBufferRange);
		}

	private:
		static void Gen(const int32 n, uint32* names)
		{
			for (int32 i = 0; i < n; ++i)
			{
				// With nextName at 5, a request for two names gives 5 and 6 and leaves 7. Zeros do
				// not advance the counter.
				names[i] = (Get().noNames ? 0 : Get().nextName++);
			}
		}

		static void Delete(const int32 n, const uint32* names)
		{
			Get().deleted.insert(Get().deleted.end(), names, names + n);
		}

		static void BindVertexArray(const uint32 name) { Get().bindings.push_back({ 0, name }); }

		static void BindBuffer(const uint32 target, const uint32 name) { Get().bindings.push_back({ target, name }); }

		static void BufferData(const uint32 target, const std::ptrdiff_t size, const void* data, uint32)
		{
			// The offset is 0 because this call replaces the whole store; the usage hint is
			// dropped.
			Get().bufferData.push_back({ target, 0, size, data != nullptr });
		}

		static void BufferSubData(
			const uint32 target, const std::ptrdiff_t offset, const std::ptrdiff_t size, const void* data)
		{
			Get().bufferSubData.push_back({ target, offset, size, data != nullptr });
		}

		static void* MapBufferRange(const uint32, const std::ptrdiff_t, const std::ptrdiff_t length, uint32)
		{
			// Each call zeroes the scratch buffer and may reallocate it, so a pointer from an
			// earlier mapping must not be used after the next one.
			Get().mapped.assign(static_cast<std::size_t>(length), 0);
			return Get().mapped.data();
		}
	};
}
