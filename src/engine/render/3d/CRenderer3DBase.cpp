// How the 3D renderer's slots become recorded commands. A mesh draw records its shaders, layout, mesh, UV transform
// and texture before the draw and its material; a 3D line writes its two vertices into the back end's line batch
// and switches to the line layout. Whatever is drawn under a non-finite transform is dropped before it is recorded.
// `flush` hands a list with at least one draw to the back end's executor; no device call is made here.
#include "engine/render/3d/CRenderer3DBase.hpp"
#include <cmath>
#include "engine/render/3d/MeshMaterial.hpp"
#include "engine/render/texture/TextureRegion.hpp"

namespace vlk
{
	namespace
	{
		// Only the stage with value 0 selects the vertex side; every other value is routed to the
		// pixel side.
		[[nodiscard]] constexpr bool IsPixel(const ShaderStage stage) noexcept
		{
			return (static_cast<uint8>(stage) != 0);
		}

		/// Holds a shader with a nonzero ID (true) or lets the held one go.
		template <class Shader>
		[[nodiscard]] bool HoldCustom(Optional<Shader>& held, const Optional<Shader>& shader)
		{
			// An empty optional and a shader with ID 0 are treated alike: both end the hold, so
			// later mesh draws go back to the standard shader.
			if (shader && (shader->id() != 0))
			{
				held = shader;
				return true;
			}
			held.reset();
			return false;
		}
	}

	CRenderer3DBase::CRenderer3DBase(const Renderer3DCommandRecorder::Order order)
		: m_commands{ order }
	{}

	const Renderer3DStat& CRenderer3DBase::getStat() const
	{
		return m_stat;
	}

	// Shared first half of the three mesh slots. It already changes recorder state, so callers
	// test the transforms before calling it and push the draw after it.
	void CRenderer3DBase::beginMeshDraw(const Mesh& mesh, const Float4& uvTransform)
	{
		// A held custom shader was recorded when it was set.
		if (!m_customVS)
		{
			m_commands.setVS(m_shaders.forward3dVS);
		}
		if (!m_customPS)
		{
			m_commands.setPS(m_shaders.forward3dPS);
		}
		m_commands.setInputLayout(InputLayout3D::Mesh);
		m_commands.setMesh(mesh);
		m_commands.setUVTransform(uvTransform);
	}

	// Reads both matrices back from the recorder, so it has to run after the recorder has stored a
	// new one. Both are tested each time: setting a finite local transform does not lift the drop
	// while the camera matrix still holds a NaN.
	void CRenderer3DBase::updateTransformsFinite() noexcept
	{
		// A non-finite matrix would reach the rasteriser as undefined positions: what is drawn under it is dropped.
		m_transformsFinite = true;
		for (const Float4x4* m : { &m_commands.getCurrentLocalTransform(), &m_commands.getCurrentCameraTransform() })
		{
			for (const Float4& row : m->r)
			{
				// The flag is combined with each row's result, so a single bad component among the
				// 32 clears it and no later row can set it again.
				m_transformsFinite = (m_transformsFinite && std::isfinite(row.x) && std::isfinite(row.y) &&
					std::isfinite(row.z) && std::isfinite(row.w));
			}
		}
	}

	void CRenderer3DBase::addMesh(
		const uint32 startIndex, const uint32 indexCount, const Mesh& mesh, const MeshMaterial& material)
	{
		if (!m_transformsFinite)
		{
			return;
		}
		// Scale 1 and offset 0 leave the mesh's texture coordinates as they are. No texture is
		// recorded on this path, so pixel slot 0 keeps whatever was set before.
		beginMeshDraw(mesh, Float4{ 1.0f, 1.0f, 0.0f, 0.0f });
		m_commands.pushDrawMesh(startIndex, indexCount, PSPerMaterial::FromMaterial(material), 1);
	}

	void CRenderer3DBase::addMeshWithRegion(const uint32 startIndex, const uint32 indexCount, const Mesh& mesh,
		const TextureRegion& region, const MeshMaterial& material)
	{
		if (!m_transformsFinite)
		{
			return;
		}
		const FloatRect& uv = region.uvRect;
		// Maps the mesh's 0 to 1 coordinates onto the region as scale and offset. A region with
		// left 0.25, right 0.75, top 0.5 and bottom 1.0 gives scale (0.5, 0.5) and offset (0.25,
		// 0.5), so u = 1 lands on 0.5 + 0.25 = 0.75.
		beginMeshDraw(mesh, Float4{ (uv.right - uv.left), (uv.bottom - uv.top), uv.left, uv.top });
		// Recorded after the checks and before the draw, and it stays in slot 0 afterwards: a
		// following addMesh sees the same texture.
		m_commands.setPSTexture(0, region.texture);
		m_commands.pushDrawMesh(startIndex, indexCount, PSPerMaterial::FromMaterial(material), 1);
	}

	void CRenderer3DBase::addMeshWithTexture(const uint32 startIndex, const uint32 indexCount, const Mesh& mesh,
		const Texture& texture, const MeshMaterial& material)
	{
		if (!m_transformsFinite)
		{
			return;
		}
		beginMeshDraw(mesh, Float4{ 1.0f, 1.0f, 0.0f, 0.0f });
		m_commands.setPSTexture(0, texture);
		m_commands.pushDrawMesh(startIndex, indexCount, PSPerMaterial::FromMaterial(material), 1);
	}

	void CRenderer3DBase::addLine3D(const Float3& begin, const Float3& end, const Float4 (&colors)[2])
	{
		// A non-finite end would reach the rasteriser as an undefined position: the segment is dropped.
		if ((!m_transformsFinite) || !(std::isfinite(begin.x) && std::isfinite(begin.y) && std::isfinite(begin.z) && std::isfinite(end.x) &&
				std::isfinite(end.y) && std::isfinite(end.z)))
		{
			return;
		}
		// Room is requested before any layout change, so a refused segment leaves the mesh and
		// layout untouched. A line batch may record the start of a new segment during this call,
		// which has to precede the indices counted below.
		const LineRoom room = requestLineRoom(2, 2);
		if (!room.vertices)
		{
			return;
		}
		room.vertices[0] = Line3DVertex{ Float4{ begin.x, begin.y, begin.z, 1.0f }, colors[0] };
		room.vertices[1] = Line3DVertex{ Float4{ end.x, end.y, end.z, 1.0f }, colors[1] };
		// Indices count from the start of the batch segment, not from this line: with an offset of
		// 10 the two ends become 10 and 11.
		room.indices[0] = room.indexOffset;
		room.indices[1] = (room.indexOffset + 1);

		// Letting the mesh go costs later mesh draws nothing, because beginMeshDraw records mesh
		// and layout anew for each of them.
		m_commands.resetMesh();
		m_commands.setInputLayout(InputLayout3D::Line);
		m_commands.addLineIndices(2);
	}

	BlendState CRenderer3DBase::getBlendState() const
	{
		return m_commands.getCurrentBlendState();
	}

	RasterizerState CRenderer3DBase::getRasterizerState() const
	{
		return m_commands.getCurrentRasterizerState();
	}

	DepthStencilState CRenderer3DBase::getDepthStencilState() const
	{
		return m_commands.getCurrentDepthStencilState();
	}

	SamplerState CRenderer3DBase::getSamplerState(const ShaderStage stage, const uint32 slot) const
	{
		// A slot past the limit never reaches the recorder; the getter answers with a fixed state,
		// while the setter ignores such a slot.
		if (SamplerSlotCount <= slot)
		{
			return SamplerState::RepeatAniso;
		}
		return (IsPixel(stage) ? m_commands.getCurrentPSSamplerState(slot) : m_commands.getCurrentVSSamplerState(slot));
	}

	void CRenderer3DBase::setBlendState(const BlendState& state)
	{
		m_commands.setBlendState(state);
	}

	void CRenderer3DBase::setRasterizerState(const RasterizerState& state)
	{
		m_commands.setRasterizerState(state);
	}

	void CRenderer3DBase::setDepthStencilState(const DepthStencilState& state)
	{
		m_commands.setDepthStencilState(state);
	}

	void CRenderer3DBase::setSamplerState(const ShaderStage stage, const uint32 slot, const SamplerState& state)
	{
		if (SamplerSlotCount <= slot)
		{
			return;
		}
		if (IsPixel(stage))
		{
			m_commands.setPSSamplerState(slot, state);
		}
		else
		{
			m_commands.setVSSamplerState(slot, state);
		}
	}

	void CRenderer3DBase::setScissorRect(const Rect& rect)
	{
		m_commands.setScissorRect(rect);
	}

	Rect CRenderer3DBase::getScissorRect() const
	{
		return m_commands.getCurrentScissorRect();
	}

	void CRenderer3DBase::setViewport(const Optional<Rect>& viewport)
	{
		m_commands.setViewport(viewport);
	}

	Optional<Rect> CRenderer3DBase::getViewport() const
	{
		return m_commands.getCurrentViewport();
	}

	void CRenderer3DBase::setGlobalAmbientColor(const Float3& color)
	{
		m_commands.setGlobalAmbientColor(color);
	}

	Float3 CRenderer3DBase::getGlobalAmbientColor() const
	{
		return m_commands.getCurrentGlobalAmbientColor();
	}

	void CRenderer3DBase::setSunDirection(const Float3& direction)
	{
		m_commands.setSunDirection(direction);
	}

	Float3 CRenderer3DBase::getSunDirection() const
	{
		return m_commands.getCurrentSunDirection();
	}

	void CRenderer3DBase::setSunColor(const Float3& color)
	{
		m_commands.setSunColor(color);
	}

	Float3 CRenderer3DBase::getSunColor() const
	{
		return m_commands.getCurrentSunColor();
	}

	Optional<VertexShader> CRenderer3DBase::getCustomVS() const
	{
		return m_customVS;
	}

	Optional<PixelShader> CRenderer3DBase::getCustomPS() const
	{
		return m_customPS;
	}

	void CRenderer3DBase::setCustomVS(const Optional<VertexShader>& vs)
	{
		// A valid shader is recorded at once, which is why beginMeshDraw skips the vertex shader
		// while one is held. Clearing records nothing by itself; the standard shader returns with
		// the next mesh draw.
		if (HoldCustom(m_customVS, vs))
		{
			m_commands.setCustomVS(*vs);
		}
	}

	void CRenderer3DBase::setCustomPS(const Optional<PixelShader>& ps)
	{
		if (HoldCustom(m_customPS, ps))
		{
			m_commands.setCustomPS(*ps);
		}
	}

	const Float4x4& CRenderer3DBase::getCameraTransform() const
	{
		return m_commands.getCurrentCameraTransform();
	}

	Float3 CRenderer3DBase::getEyePosition() const
	{
		return m_commands.getCurrentEyePosition();
	}

	void CRenderer3DBase::setCameraTransform(const Float4x4& worldToProjected, const Float3& eyePosition)
	{
		// The matrix has to be stored before the check, which reads the recorder's current one.
		// The eye position is not part of that check.
		m_commands.setCameraTransform(worldToProjected);
		updateTransformsFinite();
		m_commands.setEyePosition(eyePosition);
	}

	const Float4x4& CRenderer3DBase::getLocalTransform() const
	{
		return m_commands.getCurrentLocalTransform();
	}

	void CRenderer3DBase::setLocalTransform(const Float4x4& localToWorld)
	{
		m_commands.setLocalTransform(localToWorld);
		updateTransformsFinite();
	}

	void CRenderer3DBase::setTexture(const ShaderStage stage, const uint32 slot, const Optional<Texture>& texture)
	{
		// Guards both the set and the reset below, so an out-of-range slot changes nothing for
		// either stage.
		if (TextureSlotCount <= slot)
		{
			return;
		}
		const bool pixel = IsPixel(stage);
		if (texture)
		{
			(pixel ? m_commands.setPSTexture(slot, *texture) : m_commands.setVSTexture(slot, *texture));
		}
		else
		{
			(pixel ? m_commands.resetPSTexture(slot) : m_commands.resetVSTexture(slot));
		}
	}

	void CRenderer3DBase::setVSTexture(const uint32 slot, const Optional<Texture>& texture)
	{
		setTexture(ShaderStage::Vertex, slot, texture);
	}

	void CRenderer3DBase::setPSTexture(const uint32 slot, const Optional<Texture>& texture)
	{
		setTexture(ShaderStage::Pixel, slot, texture);
	}

	void CRenderer3DBase::setRenderTarget(const Optional<RenderTexture>& rt)
	{
		// An empty target has no texture that could still be bound, so the slots are left alone.
		if (rt)
		{
			// A texture cannot be read while it is drawn into.
			const int64 id = static_cast<int64>(rt->id());
			bool unbound = false;
			for (uint32 slot = 0; slot < TextureSlotCount; ++slot)
			{
				// The recorder keeps bound textures as signed 64-bit IDs, hence the converted
				// target ID. All slots are searched, since the same texture may sit in several
				// slots and in both stages.
				if (m_commands.getCurrentPSTextures()[slot] == id)
				{
					m_commands.resetPSTexture(slot);
					unbound = true;
				}
			}
			for (uint32 slot = 0; slot < TextureSlotCount; ++slot)
			{
				if (m_commands.getCurrentVSTextures()[slot] == id)
				{
					m_commands.resetVSTexture(slot);
					unbound = true;
				}
			}
			// Needed only when a slot was cleared, and placed ahead of the target change so that
			// the unbinding is dealt with before the texture becomes the target.
			if (unbound)
			{
				m_commands.flush();
			}
		}
		m_commands.setRenderTarget(rt);
	}

	Optional<RenderTexture> CRenderer3DBase::getRenderTarget() const
	{
		return m_commands.getCurrentRenderTarget();
	}

	void CRenderer3DBase::setConstantBuffer(const ShaderStage stage, const uint32 slot,
		const std::shared_ptr<IConstantBufferDetail>& buffer, const Float4* data, const uint32 count)
	{
		m_commands.setConstantBuffer(stage, slot, buffer, data, count);
	}

	void CRenderer3DBase::flush()
	{
		// The next frame starts empty however the execution ends.
		struct FrameEnd
		{
			CRenderer3DBase& renderer;

			~FrameEnd()
			{
				// Runs on a normal return and also while an exception from executeCommands
				// unwinds. The batch is emptied first, while the recorder still holds the frame's
				// commands.
				renderer.endLineBatch();
				// The finite flag is not touched here, because the transforms it describes carry
				// over into the next frame.
				renderer.m_commands.reset();
				// Without dropping the held shaders, beginMeshDraw would skip the standard ones in
				// the next frame although no custom shader had been recorded there.
				renderer.m_customVS.reset();
				renderer.m_customPS.reset();
			}
		} frameEnd{ *this };

		// Has to come before hasDraw and the walk, so that both see the list as the recorder's own
		// flush leaves it.
		m_commands.flush();
		// A frame with state changes alone skips the back end, but frameEnd still clears it.
		if (m_commands.hasDraw())
		{
			executeCommands(m_commands);
		}
	}
}
