#version 410

// The 3D line pixel program: the interpolated colour.

layout(location = 0) in vec4 Color;

layout(location = 0) out vec4 FragColor;

void main()
{
	FragColor = Color;
}
