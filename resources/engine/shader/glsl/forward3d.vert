#version 410

// The mesh vertex program. Matrices act on row vectors (v * M), as the 3D renderer stores them.

layout(location = 0) in vec4 VertexPosition;
layout(location = 1) in vec3 VertexNormal;
layout(location = 2) in vec2 VertexUV;

layout(location = 0) out vec3 WorldPosition;
layout(location = 1) out vec2 UV;
layout(location = 2) out vec3 Normal;

out gl_PerVertex
{
	vec4 gl_Position;
};

layout(std140) uniform VSPerView
{
	mat4 g_worldToProjected;
};

layout(std140) uniform VSPerObject
{
	mat4 g_localToWorld;
};

layout(std140) uniform VSPerMaterial
{
	vec4 g_uvTransform;
};

void main()
{
	// The position attribute has three components; w reads as 1.
	vec4 worldPosition = VertexPosition * g_localToWorld;
	gl_Position = worldPosition * g_worldToProjected;
	WorldPosition = worldPosition.xyz;
	UV = VertexUV * g_uvTransform.xy + g_uvTransform.zw;
	Normal = VertexNormal * mat3(g_localToWorld);
}
