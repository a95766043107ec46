/home/pupil/java/Sum.java
package demo.util;

public class Sum {
    // package private
}
