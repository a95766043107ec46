C:\\pupil\\Hello.java
// package old;
package  com . school ;
