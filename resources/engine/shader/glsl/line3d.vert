#version 410

// The 3D line vertex program: position and colour as four components each.

layout(location = 0) in vec4 VertexPosition;
layout(location = 1) in vec4 VertexColor;

layout(location = 0) out vec4 Color;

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

void main()
{
	gl_Position = (VertexPosition * g_localToWorld) * g_worldToProjected;
	Color = VertexColor;
}
