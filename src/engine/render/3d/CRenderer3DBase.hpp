// velkor: internal
#pragma once
#include "engine/render/3d/IVelkorRenderer3D.hpp"
#include "engine/render/3d/Line3DVertex.hpp"
#include "engine/render/3d/Renderer3DCommandRecorder.hpp"
#include "engine/render/3d/Renderer3DStat.hpp"
#include "engine/render/shader/PixelShader.hpp"
#include "engine/render/shader/VertexShader.hpp"

namespace vlk
{
	/// The back-end-neutral half of a 3D renderer: every drawing, state and statistics slot over one recorder. A back
	/// end supplies `init` (which sets the standard shader IDs), the room of the line batch, the executor walk and
	/// the end of the frame's line batch.
	///
	/// Mesh draw protocol: the standard forward shaders unless a custom one is held (a held one was recorded when it
	/// was set), the mesh layout, the mesh, the UV transform, pixel texture 0 for the region and texture slots, and
	/// the draw. A line segment lets the mesh go and switches to the line layout.
	class CRenderer3DBase : public IVelkorRenderer3D
	{
	public:
		/// The engine shaders a mesh draw records, as recorder IDs (None until the back end has loaded them).
		struct StandardShaderIDs
		{
			int64 forward3dVS = Renderer3DCommandRecorder::None;
			int64 forward3dPS = Renderer3DCommandRecorder::None;
		};

		explicit CRenderer3DBase(Renderer3DCommandRecorder::Order order);

#define VLK_RENDERER3D_OVERRIDE(slot, attribute, Result, name, parameters, arguments, qualifiers) \
	attribute Result name parameters qualifiers override;
		VLK_RENDERER3D_FRAME_OPERATIONS(VLK_RENDERER3D_OVERRIDE)
#undef VLK_RENDERER3D_OVERRIDE

		[[nodiscard]] const Renderer3DCommandRecorder& getCommandRecorder() const noexcept
		{
			return m_commands;
		}

	protected:
		/// Where a line segment's vertices and indices go; no vertices means the batch refused them.
		struct LineRoom
		{
			Line3DVertex* vertices = nullptr;

			uint32* indices = nullptr;

			/// The index of the first new vertex within its segment.
			uint32 indexOffset = 0;
		};

		/// Room for the vertices and indices of one segment, or none (the segment is dropped). Without a line batch
		/// there is never room.
		[[nodiscard]] virtual LineRoom requestLineRoom(uint32, uint32)
		{
			return {};
		}

		/// Walks the recorded list and issues the device calls; called only for a frame that holds a draw.
		virtual void executeCommands(const Renderer3DCommandRecorder& commands) = 0;

		/// Empties the frame's line batch; runs after the walk, however it ends, before the recorder's reset.
		virtual void endLineBatch()
		{}

		/// The recorder, for the line batch's segments.
		[[nodiscard]] Renderer3DCommandRecorder& commandRecorder() noexcept
		{
			return m_commands;
		}

		void setStandardShaders(const StandardShaderIDs& ids) noexcept
		{
			m_shaders = ids;
		}

	private:
		Renderer3DCommandRecorder m_commands;

		StandardShaderIDs m_shaders;

		Optional<VertexShader> m_customVS;

		Optional<PixelShader> m_customPS;

		Renderer3DStat m_stat;

		/// The shaders, layout, mesh and UV transform of a mesh draw.
		void beginMeshDraw(const Mesh& mesh, const Float4& uvTransform);

		/// Whether the local and camera transforms are finite; meshes and lines drawn under others are dropped.
		bool m_transformsFinite = true;

		void updateTransformsFinite() noexcept;

		/// Slots past 7 are ignored.
		void setTexture(ShaderStage stage, uint32 slot, const Optional<Texture>& texture);
	};
}
